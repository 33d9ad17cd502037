#include "alarm/alarm_panel.h"

#include "about/about_window.h"
#include "alarm/alarm_text.h"
#include "alarm/auto_snooze.h"
#include "alarm/blinkers.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/names.h"
#include "alarm/panel_controls.h"
#include "alarm/panel_speech.h"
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

constexpr QRgb kGrey = 0xC0C0C0;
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
    speakPanel(*this);
    load();
}

// However the alarm ends (STOP, the program's end), what its ring turned up
// is put back.
AlarmPanel::~AlarmPanel()
{
    platform().audio.putBackAfterRing();
}

// The controls from the layout's table; the live time shows the current
// second while its timer runs.
void AlarmPanel::buildControls()
{
    buildPanelControls(*this, m_layout);
    m_liveTimer = require<Timer>(names::kLiveTimer);
    m_liveTime = require<Label>(names::kLiveTime);
    connect(m_liveTimer, &Timer::tick, this, &AlarmPanel::showLiveTime);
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

void AlarmPanel::fileChosen(const QString& path)
{
    m_volume->testButton()->setEnabled(true);
    if (!m_picker->testFile(path))
        return;
    acceptSound(path, m_layout.label3ChosenPoints, QString::fromLatin1(m_layout.text2AfterChoice));
}

// A bare name, looked up in the working directory and then the sound
// folders.
void AlarmPanel::defaultSoundChosen(const QString& file)
{
    m_volume->testButton()->setEnabled(true);
    if (!m_picker->testFile(platform().files.resolve(file)))
        return;
    acceptSound(file, 18, QString::fromLatin1(texts::kTimePrompt));
}

// A Test button makes its own spelling of the row's sound the chosen sound
// and plays it.
void AlarmPanel::defaultSoundTested(const QString& file)
{
    m_c.path->setText(file);
    playTest(m_c.path->text());
}

// A sound that passed its test becomes the chosen sound: `Label3` says so at
// `label3Points`, the confirmation sound plays when the clock window asks for
// sound checks, and the panel moves on to the time entry with `text2` in the
// alarm-time box.
void AlarmPanel::acceptSound(const QString& sound, double label3Points, const QString& text2)
{
    m_picker->take(sound, label3Points);
    if (m_clock.wantsSoundChecks())
        player(2)->setFileName(QStringLiteral("wavfileset2.wav"));
    m_c.minutesCaption->setForeColour(Qt::white);
    m_snooze->minutes()->setEnabled(true);
    m_c.cancel->setEnabled(true);
    m_timeEntry->awaitTime(text2);
}

void AlarmPanel::playTest(const QString& file)
{
    m_alarm->setArmingConfirmed(false);
    player(3)->setFileName(file);
}

// The box was emptied for a new time: Set Alarm and Cancel wait for it, and
// the snooze minutes must be there first.
void AlarmPanel::timeBoxClicked()
{
    m_picker->pickButton()->setFaceColour(Qt::black);
    m_picker->pickButton()->setFlat(true);
    m_picker->pickButton()->hide();
    timeBoxKeyed();
    if (m_layout.behaviour.textClickDisablesTest)
        m_volume->testButton()->setEnabled(false);
    if (m_snooze->minutes()->text().isEmpty()) {
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(m_layout.snoozeFirstMessage),
                                DialogIcon::Information, DialogButtons::Ok);
        m_snooze->minutes()->setFocus();
    }
    m_picker->putAway();
    if (m_layout.behaviour.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

void AlarmPanel::timeBoxKeyed()
{
    m_c.cancel->setEnabled(true);
    m_c.setAlarm->setEnabled(true);
    m_c.setAlarm->show();
    m_autoSnooze->check()->setEnabled(true);
}

// A click emptied the snooze minutes: the alarm-time box waits for a key
// there.
void AlarmPanel::minutesClicked()
{
    m_c.setAlarm->setEnabled(false);
    if (m_c.path->text().isEmpty())
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(texts::kPickWavFirst),
                                DialogIcon::Information, DialogButtons::Ok);
    m_timeEntry->awaitMinutes();
    m_c.cancel->setEnabled(false);
    m_picker->putAway();
    if (m_layout.behaviour.hidesFirstOptions)
        m_defaultSounds->hideFirstOptions();
}

// Any key, before its character lands in the minutes box: one keystroke
// enters one character and leaves the keyboard in the alarm-time box.
void AlarmPanel::minutesKeyed()
{
    m_timeEntry->takeKeys();
    m_c.cancel->setEnabled(true);
    m_c.setAlarm->setEnabled(true);
    m_c.setAlarm->show();
    m_snooze->stopPointing();
}

void AlarmPanel::setAlarm()
{
    const QString typed = m_timeEntry->typed();
    const AlarmTextReading reading = readAlarmText(typed);
    if (reading.verdict == AlarmTextVerdict::TooShort)
        return m_timeEntry->refuse();
    m_volume->testButton()->hide();
    if (reading.verdict == AlarmTextVerdict::Refused)
        return m_timeEntry->refuse();

    // Pressed again within the very second of the stored alarm time: the
    // sound starts again and the live time stands, so the check rings anew.
    const std::optional<QTime> stored = m_alarm->time();
    const QString path = m_c.path->text();
    if (stored && liveTime() == longTimeText(*stored)) {
        player(1)->setFileName(path);
        m_liveTimer->stop();
        m_alarm->holdLiveTime(m_liveTime->text());
    } else {
        m_alarm->resumeLiveTime();
    }
    if (path.isEmpty()) {
        // Nothing is armed, so no check will ring anew and restart the live
        // time: it goes on now.
        m_alarm->resumeLiveTime();
        platform().dialogs.show(this, QString::fromLatin1(texts::kAlarmClock), QString::fromLatin1(texts::kPickWavFirst),
                                DialogIcon::Information, DialogButtons::Ok);
        // "Pick Wav File Path" takes the keyboard when it can; hidden (after
        // a click into the alarm-time box) it cannot, and the focus stays.
        if (m_picker->pickButton()->isVisible() && m_picker->pickButton()->isEnabled())
            m_picker->pickButton()->setFocus();
        return;
    }
    m_alarm->arm(reading.time);
}

void AlarmPanel::showArmed()
{
    Label* status = m_c.status;
    status->setText(QStringLiteral("Alarm Is Activated"));
    // The ring plays from memory: read now, it never waits for the file.
    player(1)->prepare(m_c.path->text());
    warnIfQuiet();
    player(1)->hide();
    m_volume->slider()->hide();
    setFontOf(status, sans(m_layout.label2ArmedPoints, status->layoutFont().bold()));
    if (m_clock.wantsSoundChecks()) {
        player(3)->setFileName(QStringLiteral("wavfileset2.wav"));
        m_alarm->setArmingConfirmed(true);
    }
    status->setForeColour(QColor::fromRgb(kRed));
    m_c.cancel->hide();
    m_c.cancel->setEnabled(false);
    m_c.minutesCaption->setForeColour(QColor::fromRgb(kGrey));
    m_c.minutesFrame->setBorder(QColor::fromRgb(kGrey), 1);
    m_snooze->minutes()->setEnabled(false);
    m_timeEntry->box()->setEnabled(false);
    m_c.snoozeOption->setEnabled(true);
    m_snooze->button()->setEnabled(true);
    // Set Alarm, which has the keyboard, goes next; the Snooze button takes
    // the keyboard before it goes, so the space bar snoozes (and the path
    // box, whose focus empties the sound, never gets it).
    m_snooze->button()->setFocus();
    m_c.setAlarm->hide();
    m_autoSnooze->check()->hide();
    m_picker->lock();
    showAll(m_c.aboutAndVolume, false);
    m_timeEntry->holdStill();
    m_autoSnooze->seconds()->setEnabled(false);
    if (m_autoSnooze->isOn())
        m_c.notice->setText(QString::fromLatin1(m_layout.autoSnoozeNotice));
}

// A muted or quiet output at bedtime is turned up by the ring: the user is
// told so at arming, without a box to answer.
void AlarmPanel::warnIfQuiet()
{
    if (!platform().audio.noteArmed())
        return;
    const QString text = QString::fromLatin1(texts::kWillTurnUp);
    m_c.hint->setText(text);
    m_c.hint->show();
    announceRing(*this, text);
}

// Back from a chosen sound to the choice: the 1024 panel reopens the file
// lists, the others start the choice over. Both disarm and keep the chosen
// sound in the path box.
void AlarmPanel::cancel()
{
    player(4)->setFileName(QStringLiteral("wavchord.wav"));
    m_c.status->setText(QString::fromLatin1(texts::kNotActive));
    m_c.status->setForeColour(QColor(0x00C0C0));
    const bool reopenLists = m_layout.behaviour.cancelReopensFileLists;
    m_timeEntry->awaitSound(!reopenLists);
    Button* command2 = m_c.setAlarm;
    command2->setFaceColour(QColor::fromRgb(kGreen));
    command2->setText(QStringLiteral("Set Alarm"));
    command2->show();
    // The 1024 panel's Set Alarm stays pressable; elsewhere it waits for a
    // sound, back at "Not set".
    command2->setEnabled(reopenLists);
    if (!reopenLists) {
        m_defaultSounds->unselectFirstOptions();
        m_timeEntry->hideHands();
    }
    m_picker->chooseAgain(reopenLists);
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
    // An alarm must be heard: the player speaks up whatever muted it, and
    // so do the laptop's outputs.
    alarm->setMute(false);
    platform().audio.raiseForRing();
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
    announceRing(*this, QStringLiteral("WAKE UP!"));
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
    announceRing(*this, QStringLiteral("Snoozing"));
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
