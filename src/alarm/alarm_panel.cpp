#include "alarm/alarm_panel.h"

#include "about/about_window.h"
#include "alarm/auto_snooze.h"
#include "alarm/blinkers.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/names.h"
#include "alarm/ring_pictures.h"
#include "alarm/snooze.h"
#include "alarm/sound_picker.h"
#include "alarm/texts.h"
#include "alarm/time_entry.h"
#include "alarm/volume.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"
#include "platform/window_hints.h"
#include "ui/text_formats.h"

#include <QApplication>
#include <QEvent>
#include <QShowEvent>
#include <QSlider>

namespace tocsinet {

namespace names = panel_names;

namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// The blinkers' timers, 200 ms each, stopped at start-up.
constexpr std::array kBlinkerPairs = {names::kWakeBlink, names::kPickBlink, names::kTimeBlink, names::kListBlink,
                                      names::kMinutesBlink};
constexpr int kBlinkInterval = 200;
constexpr QRgb kRecycleGreen = 0x00C000;

} // namespace

AlarmPanel::AlarmPanel(Platform& platform, const AlarmLayout& layout, ClockWindow& clock,
                       QPointer<AboutWindow>& about)
    : Form(platform, clock.drawnScreen().local(), platform.probe.placesOwnWindows() ? nullptr : &clock,
           platform.probe.placesOwnWindows() ? Qt::Window | Qt::FramelessWindowHint : Qt::Widget),
      m_layout(layout), m_clock(clock), m_about(about), m_alarm(new Alarm(platform, this))
{
    setObjectName(QStringLiteral("AlarmForm%1").arg(layout.width));
    setWindowTitle(QString::fromLatin1(layout.startCaption));
    // At a fixed place on the screen: on the clock window's stage, scaled
    // and shifted with it. The full-screen clock's corner is the screen's,
    // so the place is the same within the clock where the panel is made
    // inside it (the compositor would place a window of its own elsewhere).
    setGeometry(clock.drawnScreen().onScreen().rect(layout.window));
    // How the desktop's scripts and window rules tell it from the clock.
    setWindowRole(QStringLiteral("alarm-panel"));
    holdAsPanel(this);
    buildControls();
    buildPictures();
    buildPlayers();
    findControls();
    buildFeatures();
    speakControls();
    load();
}

void AlarmPanel::buildControls()
{
    const AlarmLayout& l = m_layout;
    // The filled frame lies beneath its caption; the outline frames lie over
    // the captions they surround, so that no caption hides a frame's line.
    // Shapes and labels lie beneath the pictures, which lie beneath the
    // buttons and boxes.
    build({.name = names::kAutoFrame, .kind = Kind::Rectangle, .rect = l.autoSnoozeFrame, .fore = 0x00C0C0,
           .back = l.autoSnoozeFrameBack, .border = true, .visible = false});
    const ControlSpec labels[] = {
        {.name = names::kLiveTime, .kind = Kind::Label, .rect = l.lblTime, .fore = 0x80FFFF, .back = 0x404040,
         .font = sans(24), .align = kCentred},
        {.name = names::kMinutesCaption, .kind = Kind::Label, .rect = l.label1, .fore = 0xC0C0C0, .text = "Minutes of SnoozeTime",
         .align = kCentred},
        {.name = names::kStatus, .kind = Kind::Label, .rect = l.label2, .fore = 0x00C0C0, .font = l.label2Font,
         .align = kCentred},
        {.name = names::kSoundStatus, .kind = Kind::Label, .rect = l.label3, .fore = 0x000000, .font = l.label3Font,
         .text = "Wav file is SET", .align = kCentred},
        {.name = names::kAbout, .kind = Kind::Label, .rect = l.label4, .fore = 0xC0C0C0, .text = "About Tocsinet",
         .align = kCentred},
        {.name = names::kVolumeCaption, .kind = Kind::Label, .rect = l.label5, .fore = 0x00FFFF, .font = l.label5Font,
         .text = "Alarm Volume", .align = kCentred},
        {.name = names::kNotice, .kind = Kind::Label, .rect = l.label6, .fore = 0xFF0000, .font = l.label6Font,
         .align = kCentred},
        {.name = names::kAutoCaption, .kind = Kind::Label, .rect = l.autoSnoozeText, .fore = 0x00C0C0,
         .text = l.autoSnoozeCaption, .align = kCentred, .visible = false},
    };
    build(labels);
    const ControlSpec frames[] = {
        {.name = names::kMinutesFrame, .kind = Kind::Rectangle, .rect = l.shape1, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
        {.name = names::kVolumeFrame, .kind = Kind::Rectangle, .rect = l.shape2, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
    };
    build(frames);
    const ControlSpec boxes[] = {
        {.name = names::kPick, .kind = Kind::Button, .rect = l.cmdChange, .back = kGreen, .font = l.cmdChangeFont,
         .text = "Pick Wav File Path", .tooltip = "Choose a New WAV File Path"},
        {.name = names::kCancel, .kind = Kind::Button, .rect = l.command3, .back = kGreen, .font = sans(13.5, true),
         .text = l.command3Text, .tooltip = "Cancel the Alarm"},
        {.name = names::kSetAlarm, .kind = Kind::Button, .rect = l.command2, .back = kGreen, .font = l.command2Font,
         .text = "Set Alarm"},
        {.name = names::kSnooze, .kind = Kind::Button, .rect = l.command1, .back = 0x404040, .font = l.command1Font,
         .text = "Snooze", .tooltip = "Space Bar is also Snooze Button"},
        {.name = names::kTimeBox, .kind = Kind::TextArea, .rect = l.text2, .fore = 0xFFFFFF, .align = Qt::AlignHCenter,
         .border = true, .tooltip = l.text2Tooltip},
        {.name = names::kMinutes, .kind = Kind::TextBox, .rect = l.text1, .fore = 0xFFFFFF, .text = "9", .align = kCentred,
         .border = true, .tooltip = "Choose number of Minutes of Snooze Time"},
        {.name = names::kTestWav, .kind = Kind::Button, .rect = l.testwav, .back = kGreen, .font = l.testwavFont,
         .text = "Test Wav Sound"},
        {.name = names::kPath, .kind = Kind::TextBox, .rect = l.txtPath, .fore = 0xFF0000, .font = l.txtPathFont,
         .border = true, .visible = false, .tooltip = l.txtPathTooltip},
        {.name = names::kAutoCheck, .kind = Kind::CheckBox, .rect = l.snoozecheck, .fore = 0xFFFFFF, .back = kGreen,
         .font = l.snoozecheckFont, .text = "With  Automatic Snooze"},
        {.name = names::kHint, .kind = Kind::TextBox, .rect = l.snoozebar, .fore = 0xFFFFFF, .font = l.snoozebarFont,
         .align = kCentred, .visible = false},
        {.name = names::kAutoSeconds, .kind = Kind::TextBox, .rect = l.autoSnoozetime, .fore = 0x80FFFF, .text = "10",
         .align = kCentred, .border = true, .visible = false},
    };
    // The hidden "Snooze" option: first in the tab order, it never takes
    // the focus; the Snooze button comes second.
    QWidget* snoozeOption = build({.name = names::kSnoozeOption, .kind = Kind::Option, .rect = {}, .font = l.snoozebtnFont,
                                   .text = "Snooze", .visible = false});
    snoozeOption->setEnabled(false);
    build(boxes);
    setTabOrder(snoozeOption, require(names::kSnooze));
    // The wide panels' hint reaches into the left edge of WAKE UP!.
    require(names::kHint)->stackUnder(require(names::kSetAlarm));
    require(names::kAutoSeconds)->setCursor(Qt::ArrowCursor);

    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(names::kVolume));
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    place(slider, l.slider1);

    // The live time; the 1024 panel and the narrower ones keep it above
    // their top edge, unseen, but it works the same. It sleeps while the
    // panel cannot be seen; the alarm check reads liveTime().
    Timer* live = addTimer(names::kLiveTimer, 1000, false);
    live->setWallPhase(1);
    live->setDisplayOnly(this);
    live->start();
    connect(live, &Timer::tick, this, &AlarmPanel::showLiveTime);
    // The blinkers only change what the panel shows.
    for (const auto& pair : kBlinkerPairs) {
        for (const char* name : pair)
            addTimer(name, kBlinkInterval, false)->setDisplayOnly(this);
    }
    for (const char* name : names::kSnoozeBlink)
        addTimer(name, kBlinkInterval, false)->setDisplayOnly(this);
    m_liveTimer = live;
    m_liveTime = require<Label>(names::kLiveTime);
}

// The pictures lie above the shapes and labels and beneath the buttons and
// boxes: a hand that points into a box, or the trash can over the narrow
// panels' seconds box, never hides the box's text.
void AlarmPanel::buildPictures()
{
    QWidget* firstBox = require(names::kPick);
    for (const PlacedPicture& picture : panelPictures(m_layout)) {
        auto* box = new Box(this);
        box->setObjectName(picture.name);
        box->setPicture(picture.resource);
        place(box, picture.rect);
        box->stackUnder(firstBox);
        box->hide();
    }
}

void AlarmPanel::buildPlayers()
{
    for (int number = 1; number <= 4; ++number) {
        auto* player = new MediaPlayer(platform().audio, platform().files, this);
        player->setObjectName(QStringLiteral("MediaPlayer%1").arg(number));
        player->setGeometry(0, 0, 1, 1);
        m_players[number - 1] = player;
    }
    MediaPlayer* alarm = player(1);
    alarm->setAlarmPlayer(true);
    // A ringing alarm repeats its sound until it is snoozed or stopped, in
    // every layout: a sound played once would leave WAKE UP! in silence.
    alarm->setPlayCount(0);
    alarm->setVolume(m_layout.alarmStartVolume);
    for (int number = 2; number <= 4; ++number) {
        player(number)->setPlayCount(1);
        player(number)->setVolume(-600);
    }
}

void AlarmPanel::findControls()
{
    Controls& c = m_c;
    c.setAlarm = require<Button>(names::kSetAlarm);
    c.cancel = require<Button>(names::kCancel);
    c.path = require<TextBox>(names::kPath);
    c.hint = require<TextBox>(names::kHint);
    c.status = require<Label>(names::kStatus);
    c.minutesCaption = require<Label>(names::kMinutesCaption);
    c.minutesFrame = require<Shape>(names::kMinutesFrame);
    c.notice = require<Label>(names::kNotice);
    c.snoozeOption = require<Option>(names::kSnoozeOption);
    auto* about = require<Label>(names::kAbout);
    c.aboutAndVolume = {about, require(names::kVolumeFrame), require(names::kVolumeCaption)};
    connect(about, &Label::clicked, this, &AlarmPanel::openAbout);
}

// The features in the order their controls are made (the file lists before
// the default sounds), and what the panel does when each speaks.
void AlarmPanel::buildFeatures()
{
    m_timeEntry = new TimeEntry(*this, m_layout);
    m_snooze = new Snooze(*this, *m_alarm, *m_timeEntry);
    m_autoSnooze = new AutoSnooze(*this, m_layout, *m_alarm, *m_c.notice, *m_timeEntry->box());
    TextBox* path = m_c.path;
    m_picker = new SoundPicker(*this, m_layout, *path);
    m_defaultSounds = new DefaultSounds(*this, m_layout, *path);
    m_volume = new Volume(*this, m_layout, {player(1), player(2), player(3)});
    m_ringPictures = new RingPictures(*this, m_layout);

    // The panel shows the alarm as it goes.
    connect(m_alarm, &Alarm::armed, this, &AlarmPanel::showArmed);
    connect(m_alarm, &Alarm::rang, this, &AlarmPanel::ring);
    connect(m_alarm, &Alarm::snoozed, this, &AlarmPanel::showSnoozing);
    connect(m_alarm, &Alarm::autoSnoozing, this, &AlarmPanel::autoSnoozing);
    connect(m_alarm, &Alarm::silencedChanged, player(1), &MediaPlayer::setMute);
    connect(m_alarm, &Alarm::liveTimeResumed, m_liveTimer, &Timer::start);
    // Every layout's alarm player takes a key like the Snooze button does.
    connect(player(1), &MediaPlayer::keyDown, m_alarm, &Alarm::silence);
    connect(m_snooze, &Snooze::minutesClicked, this, &AlarmPanel::minutesClicked);
    connect(m_snooze, &Snooze::minutesKeyed, this, &AlarmPanel::minutesKeyed);
    connect(m_timeEntry, &TimeEntry::boxClicked, this, &AlarmPanel::timeBoxClicked);
    connect(m_timeEntry, &TimeEntry::keyTyped, this, &AlarmPanel::timeBoxKeyed);
    connect(m_picker, &SoundPicker::fileChosen, this, &AlarmPanel::fileChosen);
    connect(m_picker, &SoundPicker::defaultSoundsWanted, this, [this] {
        m_defaultSounds->showList();
        m_picker->showListHands();
    });
    connect(m_picker, &SoundPicker::ownFileWanted, this, [this] {
        m_defaultSounds->hideHeading();
        m_picker->showLists();
    });
    // The blinkers colour the file list, made by the sound picker.
    auto* blinkers = new Blinkers(*this, m_layout);
    connect(blinkers, &Blinkers::alarmButtonBlinked, this, [this](const QColor& face, bool show) {
        m_c.setAlarm->setFaceColour(face);
        if (show)
            m_c.setAlarm->show();
    });

    connect(m_defaultSounds, &DefaultSounds::chosen, this, &AlarmPanel::defaultSoundChosen);
    connect(m_defaultSounds, &DefaultSounds::tested, this, &AlarmPanel::defaultSoundTested);
    // The test player plays the chosen sound as it stands, unchecked.
    connect(m_volume, &Volume::testPressed, this, [this, path] { playTest(path->text()); });
    // The chosen sound is the path box's text, typed, picked or emptied.
    connect(path, &TextBox::textChanged, m_alarm, &Alarm::setSound);
    // Set Alarm, whatever the button reads ("WAKE UP!" and "Snoozing" too).
    connect(m_c.setAlarm, &Button::clicked, this, &AlarmPanel::setAlarm);
    // "Cancel" / "Change Wav File" stops the alarm check: nothing to wake
    // for.
    connect(m_c.cancel, &Button::clicked, this, [this] {
        m_alarm->cancel();
        cancel();
    });
}

void AlarmPanel::playTest(const QString& file)
{
    m_alarm->setArmingConfirmed(false);
    player(3)->setFileName(file);
}

void AlarmPanel::showInBrightness(const QColor& segment)
{
    if (m_alarm->armingConfirmed())
        m_clock.showPanelInFront();
    m_c.path->setForeColour(segment);
    m_c.status->setForeColour(segment);
    m_picker->colourStatus(segment);
    m_c.notice->setForeColour(segment);
}

void AlarmPanel::comeForward(const QString& activationToken)
{
    // Hours after the last input a window manager refuses a request with
    // the time of that input: the windows are asked for with the desktop's
    // token for the user's click, or with the server's time of now (and
    // marked urgent should they not come).
    using Activation = ClockWindow::Activation;
    const bool byToken = !activationToken.isEmpty();
    const Activation activation = byToken || canDemandAttention() ? Activation::ByCaller : Activation::Ask;
    m_clock.showOnWholeScreen(activation);
    setWindowState(Qt::WindowNoState);
    m_clock.showPanelInFront(activation);
    if (byToken) {
        activateWith(this, activationToken);
    } else {
        demandAttention(&m_clock, platform().timers);
        demandAttention(this, platform().timers);
    }
    // "Spacebar is also a Snoozebar": the keyboard goes to Snooze.
    m_snooze->button()->setFocus();
}

// Every ring, the first and one at the end of a snooze, brings the alarm
// forward and shows it ringing. Where a ring after a snooze differs, it is
// named below: the first ring gives the alarm player its sound, shows the
// player and words the Snoozebar hint; a ring after a snooze restarts the
// sound only if the player fell silent since an earlier ring, and shows the
// awake face and the small clocks in every layout.
void AlarmPanel::ring(Alarm::Ring ring)
{
    const bool first = ring == Alarm::Ring::First;
    MediaPlayer* alarm = player(1);

    // Where the user is at this program, or no notification can tell of the
    // ring, the alarm comes forward by itself. Elsewhere the window manager
    // would refuse the windows and announce them as "ready" ahead of the
    // ringing notification, which tells of the ring instead; should it
    // turn out unavailable, the alarm comes forward then.
    if (QApplication::activeWindow() || !platform().notifier)
        comeForward();
    // An alarm must be heard: the player speaks up whatever muted it.
    alarm->setMute(false);
    if (first) {
        // An empty or unplayable sound gives the player's built-in tone.
        alarm->setFileName(m_c.path->text());
        alarm->show();
        m_hasRung = true;
        m_c.hint->setText(QStringLiteral("Spacebar is also a Snoozebar"));
    } else if (m_hasRung && !alarm->isPlaying()) {
        // A player that fell silent since the last ring would leave this
        // ring silent: it starts again.
        alarm->setFileName(m_c.path->text());
    }
    m_c.setAlarm->setText(QStringLiteral("WAKE UP!"));
    announce(QStringLiteral("WAKE UP!"));
    m_c.setAlarm->setFaceColour(QColor::fromRgb(kRed));
    m_c.setAlarm->show();
    m_c.hint->show();
    m_ringPictures->showRinging(!first || m_layout.behaviour.showsWakeFaceAndClocks);
    for (QWidget* part : std::initializer_list<QWidget*>{m_autoSnooze->frame(), m_autoSnooze->seconds(),
                                                         m_autoSnooze->caption()})
        part->hide();
}

// The "Snoozing" display and the sleeping animation, after the Snooze
// button silenced the alarm.
void AlarmPanel::showSnoozing()
{
    m_c.setAlarm->show();
    m_c.setAlarm->setText(QStringLiteral("Snoozing"));
    announce(QStringLiteral("Snoozing"));
    m_c.setAlarm->setFaceColour(QColor::fromRgb(kCyan));
    hideQuietly(m_c.hint);
    m_ringPictures->showSnoozing(!m_autoSnooze->isOn());
    if (!m_autoSnooze->isOn()) {
        m_autoSnooze->seconds()->hide();
        // A solid green ground behind the recycle picture.
        m_autoSnooze->frame()->setFillColour(QColor::fromRgb(kRecycleGreen));
    } else {
        m_autoSnooze->seconds()->show();
        m_autoSnooze->caption()->show();
    }
    m_autoSnooze->frame()->show();
    m_autoSnooze->seconds()->setEnabled(false);
}

// The automatic snooze presses Snooze: the button takes the keyboard, as
// after a press of the space bar on it; the alarm snoozes itself, so the
// snooze happens even while another program has the keyboard.
void AlarmPanel::autoSnoozing()
{
    m_snooze->button()->setFocus();
    if (m_layout.behaviour.autoSnoozeHidesRecycle)
        m_ringPictures->hideRecycle();
}

MediaPlayer* AlarmPanel::player(int number) const
{
    return m_players[number - 1];
}

// The start state: nothing chosen, nothing armed, the pick-file blinker
// pointing at "Pick Wav File Path".
void AlarmPanel::load()
{
    m_timeEntry->box()->setText(QString::fromLatin1(texts::kTimePromptAtStart));
    m_c.status->setText(QString::fromLatin1(m_layout.label2Start));
    m_c.status->setForeColour(QColor(0x00C0C0));
    m_timeEntry->box()->setEnabled(false);
    m_snooze->minutes()->setEnabled(false);
    m_c.minutesCaption->setForeColour(QColor(0xC0C0C0));
    m_c.minutesFrame->setBorder(QColor(0xC0C0C0), 1);
    m_c.setAlarm->setEnabled(false);
    m_c.setAlarm->setText(QStringLiteral("Set Alarm"));
    m_c.setAlarm->setFaceColour(QColor(0x008000));
    m_c.cancel->setEnabled(false);
    m_picker->hideLists();
    m_c.path->hide();
    m_picker->runPickBlinker(true);
    m_volume->slider()->setValue(8);
    m_picker->stopListBlinker();
    m_timeEntry->hideHands();
    m_timeEntry->hideTopHands();
    // The narrow panels keep the pick-file hands shown until the blinker's
    // first tick takes them over.
    m_picker->showPickHands(m_layout.behaviour.keepsPickHandsAtStart);
    m_autoSnooze->check()->setEnabled(false);
    // Controls that simply start as designed.
    m_snooze->button()->setEnabled(false);
    m_volume->testButton()->setEnabled(false);
}

// While minimised the caption shows the alarm time; otherwise "Alarm Clock",
// from the panel's first showing on.
void AlarmPanel::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        updateCaption();
}

void AlarmPanel::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    if (isVisible())
        updateCaption();
}

void AlarmPanel::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    if (!event->spontaneous())
        updateCaption();
}

void AlarmPanel::updateCaption()
{
    if (!(windowState() & Qt::WindowMinimized)) {
        setWindowTitle(QString::fromLatin1(texts::kAlarmClock));
        return;
    }
    const std::optional<QTime> time = m_alarm->time();
    const QString shown = time ? QLocale::c().toString(*time, QStringLiteral("hh:mm AP")) : QString();
    setWindowTitle(QStringLiteral("Alarm Time = ") + shown);
}

void AlarmPanel::showLiveTime()
{
    m_liveTime->setText(longTimeText(platform().clock.now().time()));
}

QString AlarmPanel::liveTime() const
{
    if (m_liveTimer->isEnabled())
        return longTimeText(platform().clock.now().time());
    return m_liveTime->text();
}

// The About window is independent of the panel: closing the panel leaves it.
void AlarmPanel::openAbout()
{
    AboutWindow::open(platform(), m_about, &m_clock);
}

} // namespace tocsinet
