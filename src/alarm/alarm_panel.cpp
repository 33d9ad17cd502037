#include "alarm/alarm_panel.h"

#include "about/about_window.h"
#include "alarm/auto_snooze.h"
#include "alarm/blinkers.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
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

#include <QEvent>
#include <QShowEvent>
#include <QSlider>

namespace tocsinet {
namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// The panel's timers: name, interval, running from start-up.
struct TimerSpec {
    const char* name;
    int interval;
};
const TimerSpec kTimers[] = {
    {"Timer3", 200},  {"Timer4", 200},  {"Timer5", 200},  {"Timer6", 200},  {"Timer7", 200},
    {"Timer8", 200},  {"Timer9", 200},  {"Timer10", 200}, {"Timer11", 200}, {"Timer12", 200},
    {"Timer13", 200}, {"Timer14", 200}, {"Timer16", 200}, {"Timer17", 200},
};

} // namespace

AlarmPanel::AlarmPanel(Platform& platform, const AlarmLayout& layout, ClockWindow& clock,
                       QPointer<AboutWindow>& about)
    : Form(platform, clock.drawnScreen().local(), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_layout(layout), m_clock(clock), m_about(about), m_alarm(new Alarm(platform, this))
{
    setObjectName(QStringLiteral("AlarmForm%1").arg(layout.width));
    setWindowTitle(QString::fromLatin1(layout.startCaption));
    // At a fixed place on the screen: on the clock window's stage, scaled
    // and shifted with it.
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
    build({.name = "AutoSnoozeFrame", .kind = Kind::Rectangle, .rect = l.autoSnoozeFrame, .fore = 0x00C0C0,
           .back = l.autoSnoozeFrameBack, .border = true, .visible = false});
    const ControlSpec labels[] = {
        {.name = "lblTime", .kind = Kind::Label, .rect = l.lblTime, .fore = 0x80FFFF, .back = 0x404040,
         .font = sans(24), .align = kCentred},
        {.name = "Label1", .kind = Kind::Label, .rect = l.label1, .fore = 0xC0C0C0, .text = "Minutes of SnoozeTime",
         .align = kCentred},
        {.name = "Label2", .kind = Kind::Label, .rect = l.label2, .fore = 0x00C0C0, .font = l.label2Font,
         .align = kCentred},
        {.name = "Label3", .kind = Kind::Label, .rect = l.label3, .fore = 0x000000, .font = l.label3Font,
         .text = "Wav file is SET", .align = kCentred},
        {.name = "Label4", .kind = Kind::Label, .rect = l.label4, .fore = 0xC0C0C0, .text = "About Tocsinet",
         .align = kCentred},
        {.name = "Label5", .kind = Kind::Label, .rect = l.label5, .fore = 0x00FFFF, .font = l.label5Font,
         .text = "Alarm Volume", .align = kCentred},
        {.name = "Label6", .kind = Kind::Label, .rect = l.label6, .fore = 0xFF0000, .font = l.label6Font,
         .align = kCentred},
        {.name = "AutoSnoozeText", .kind = Kind::Label, .rect = l.autoSnoozeText, .fore = 0x00C0C0,
         .text = l.autoSnoozeCaption, .align = kCentred, .visible = false},
    };
    build(labels);
    const ControlSpec frames[] = {
        {.name = "Shape1", .kind = Kind::Rectangle, .rect = l.shape1, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
        {.name = "Shape2", .kind = Kind::Rectangle, .rect = l.shape2, .fore = 0xC0C0C0, .back = kNoColour,
         .border = true},
    };
    build(frames);
    const ControlSpec boxes[] = {
        {.name = "cmdChange", .kind = Kind::Button, .rect = l.cmdChange, .back = kGreen, .font = l.cmdChangeFont,
         .text = "Pick Wav File Path", .tooltip = "Choose a New WAV File Path"},
        {.name = "Command3", .kind = Kind::Button, .rect = l.command3, .back = kGreen, .font = sans(13.5, true),
         .text = l.command3Text, .tooltip = "Cancel the Alarm"},
        {.name = "Command2", .kind = Kind::Button, .rect = l.command2, .back = kGreen, .font = l.command2Font,
         .text = "Set Alarm"},
        {.name = "Command1", .kind = Kind::Button, .rect = l.command1, .back = 0x404040, .font = l.command1Font,
         .text = "Snooze", .tooltip = "Space Bar is also Snooze Button"},
        {.name = "Text2", .kind = Kind::TextArea, .rect = l.text2, .fore = 0xFFFFFF, .align = Qt::AlignHCenter,
         .border = true, .tooltip = l.text2Tooltip},
        {.name = "Text1", .kind = Kind::TextBox, .rect = l.text1, .fore = 0xFFFFFF, .text = "9", .align = kCentred,
         .border = true, .tooltip = "Choose number of Minutes of Snooze Time"},
        {.name = "Testwav", .kind = Kind::Button, .rect = l.testwav, .back = kGreen, .font = l.testwavFont,
         .text = "Test Wav Sound"},
        {.name = "txtPath", .kind = Kind::TextBox, .rect = l.txtPath, .fore = 0xFF0000, .font = l.txtPathFont,
         .border = true, .visible = false, .tooltip = l.txtPathTooltip},
        {.name = "Snoozecheck", .kind = Kind::CheckBox, .rect = l.snoozecheck, .fore = 0xFFFFFF, .back = kGreen,
         .font = l.snoozecheckFont, .text = "With  Automatic Snooze"},
        {.name = "Snoozebar", .kind = Kind::TextBox, .rect = l.snoozebar, .fore = 0xFFFFFF, .font = l.snoozebarFont,
         .align = kCentred, .visible = false},
        {.name = "AutoSnoozetime", .kind = Kind::TextBox, .rect = l.autoSnoozetime, .fore = 0x80FFFF, .text = "10",
         .align = kCentred, .border = true, .visible = false},
    };
    // The hidden "Snooze" option: first in the tab order, it never takes
    // the focus; the Snooze button comes second.
    QWidget* snoozeOption = build({.name = "snoozebtn", .kind = Kind::Option, .rect = {}, .font = l.snoozebtnFont,
                                   .text = "Snooze", .visible = false});
    snoozeOption->setEnabled(false);
    build(boxes);
    setTabOrder(snoozeOption, require(QStringLiteral("Command1")));
    // The wide panels' hint reaches into the left edge of WAKE UP!.
    require(QStringLiteral("Snoozebar"))->stackUnder(require(QStringLiteral("Command2")));
    require(QStringLiteral("AutoSnoozetime"))->setCursor(Qt::ArrowCursor);

    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("Slider1"));
    slider->setRange(0, 10);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    place(slider, l.slider1);

    // The live time; the 1024 panel and the narrower ones keep it above
    // their top edge, unseen, but it works the same. It sleeps while the
    // panel cannot be seen; the alarm check reads liveTime().
    Timer* live = addTimer("Timer1", 1000, false);
    live->setWallPhase(1);
    live->setDisplayOnly(this);
    live->start();
    connect(live, &Timer::tick, this, &AlarmPanel::showLiveTime);
    // The blinkers only change what the panel shows.
    for (const TimerSpec& timer : kTimers)
        addTimer(timer.name, timer.interval, false)->setDisplayOnly(this);
    m_liveTimer = live;
    m_liveTime = require<Label>(QStringLiteral("lblTime"));

    connect(require<Label>(QStringLiteral("Label4")), &Label::clicked, this, &AlarmPanel::openAbout);
}

// The pictures lie above the shapes and labels and beneath the buttons and
// boxes: a hand that points into a box, or the trash can over the narrow
// panels' seconds box, never hides the box's text.
void AlarmPanel::buildPictures()
{
    QWidget* firstBox = require(QStringLiteral("cmdChange"));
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
    const auto widget = [this](const char* name) { return require(QString::fromLatin1(name)); };
    const auto timer = [this](const char* name) { return require<Timer>(QString::fromLatin1(name)); };
    Controls& c = m_c;
    c.setAlarm = require<Button>(QStringLiteral("Command2"));
    c.cancel = require<Button>(QStringLiteral("Command3"));
    c.pick = require<Button>(QStringLiteral("cmdChange"));
    c.snooze = require<Button>(QStringLiteral("Command1"));
    c.testWav = require<Button>(QStringLiteral("Testwav"));
    c.path = require<TextBox>(QStringLiteral("txtPath"));
    c.hint = require<TextBox>(QStringLiteral("Snoozebar"));
    c.minutes = require<TextBox>(QStringLiteral("Text1"));
    c.timeBox = require<TextArea>(QStringLiteral("Text2"));
    c.autoCheck = require<CheckBox>(QStringLiteral("Snoozecheck"));
    c.autoSeconds = require<TextBox>(QStringLiteral("AutoSnoozetime"));
    c.autoFrame = require<Shape>(QStringLiteral("AutoSnoozeFrame"));
    c.autoCaption = require<Label>(QStringLiteral("AutoSnoozeText"));
    c.status = require<Label>(QStringLiteral("Label2"));
    c.minutesCaption = require<Label>(QStringLiteral("Label1"));
    c.minutesFrame = require<Shape>(QStringLiteral("Shape1"));
    c.notice = require<Label>(QStringLiteral("Label6"));
    c.snoozeOption = require<Option>(QStringLiteral("snoozebtn"));
    c.volume = require<QSlider>(QStringLiteral("Slider1"));
    c.aboutAndVolume = {widget("Label4"), widget("Shape2"), widget("Label5")};
    c.pickHands = {widget("Righthand"), widget("Righthand2")};
    c.listHands = {widget("Righthand3"), widget("Righthand4")};
    c.timeHands = {widget("Lefthand1"), widget("Lefthand2")};
    if (m_layout.behaviour.hasHandLeftTop)
        c.topHands = {widget("Handlefttop1"), widget("Handlefttop2")};
    c.minutesHands = {widget("handdown1"), widget("handdown2")};
    c.sleepIcons = {widget("Sleepicon0"), widget("Sleepicon1"), widget("Sleepicon2"), widget("SleepIcon3")};
    c.sleepyFaces = {widget("Sleepy0"), widget("Sleepy2"), widget("Sleepy4"), widget("Sleepy6")};
    const QString suffix = QString::fromLatin1(m_layout.smallTrashcanSuffix);
    for (int can = 0; can < 4; ++can) {
        c.cans[can] = require(QStringLiteral("Trashcan%1").arg(can + 1));
        c.smallCans[can] = require(QStringLiteral("Trashcan%1%2").arg(can + 1).arg(suffix));
    }
    c.clocks = {widget("Clock2(0)"), widget("Clock2(1)"), widget("Clock2(2)")};
    c.awakeFace = widget("Happyface");
    c.awakeFace2 = widget("HappyFace2");
    c.recycle = widget(m_layout.recycleName);
    c.wakeBlink = {timer("Timer3"), timer("Timer4")};
    c.pickBlink = {timer("Timer5"), timer("Timer6")};
    c.snoozeBlink = {timer("Timer7"), timer("Timer8"), timer("Timer13"), timer("Timer14")};
    c.timeBlink = {timer("Timer9"), timer("Timer10")};
    c.listBlink = {timer("Timer11"), timer("Timer12")};
    c.minutesBlink = {timer("Timer16"), timer("Timer17")};
}

// The features in the order their controls are made (the file lists before
// the default sounds), and what the panel does when each speaks.
void AlarmPanel::buildFeatures()
{
    m_snooze = new Snooze(*this, *m_alarm);
    m_autoSnooze = new AutoSnooze(*this, m_layout, *m_alarm);
    m_timeEntry = new TimeEntry(*this, m_layout);
    TextBox* path = m_c.path;
    m_picker = new SoundPicker(*this, m_layout, *path);
    m_defaultSounds = new DefaultSounds(*this, m_layout, *path);
    m_volume = new Volume(*this, m_layout, {player(1), player(2), player(3)});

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
    connect(m_picker, &SoundPicker::defaultSoundsWanted, m_defaultSounds, &DefaultSounds::showList);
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
    m_c.snooze->setFocus();
}

MediaPlayer* AlarmPanel::player(int number) const
{
    return m_players[number - 1];
}

// The start state: nothing chosen, nothing armed, the pick-file blinker
// pointing at "Pick Wav File Path".
void AlarmPanel::load()
{
    m_c.timeBox->setText(QString::fromLatin1(texts::kTimePromptAtStart));
    m_c.status->setText(QString::fromLatin1(m_layout.label2Start));
    m_c.status->setForeColour(QColor(0x00C0C0));
    m_c.timeBox->setEnabled(false);
    m_c.minutes->setEnabled(false);
    m_c.minutesCaption->setForeColour(QColor(0xC0C0C0));
    m_c.minutesFrame->setBorder(QColor(0xC0C0C0), 1);
    m_c.setAlarm->setEnabled(false);
    m_c.setAlarm->setText(QStringLiteral("Set Alarm"));
    m_c.setAlarm->setFaceColour(QColor(0x008000));
    m_c.cancel->setEnabled(false);
    m_picker->hideLists();
    m_c.path->hide();
    runAll(m_c.pickBlink, true);
    m_c.volume->setValue(8);
    showAll(m_c.listHands, false);
    showAll(m_c.timeHands, false);
    showAll(m_c.topHands, false);
    // The narrow panels keep the pick-file hands shown until the blinker's
    // first tick takes them over.
    showAll(m_c.pickHands, m_layout.behaviour.keepsPickHandsAtStart);
    m_c.autoCheck->setEnabled(false);
    // Controls that simply start as designed.
    m_c.snooze->setEnabled(false);
    m_c.testWav->setEnabled(false);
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
