#include "alarm/alarm_panel.h"

#include "about/about_window.h"
#include "alarm/auto_snooze.h"
#include "alarm/blinkers.h"
#include "alarm/colours.h"
#include "alarm/default_sounds.h"
#include "alarm/ringing.h"
#include "alarm/snooze.h"
#include "alarm/sound_picker.h"
#include "alarm/time_entry.h"
#include "alarm/volume.h"
#include "clock/clock_window.h"
#include "media/media_player.h"
#include "platform/timer.h"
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
    {"Timer2", 1000},  {"OneMintmr", 60000}, {"Timer15", 1000}, {"Timer3", 200},  {"Timer4", 200},
    {"Timer5", 200},   {"Timer6", 200},      {"Timer7", 200},   {"Timer8", 200},  {"Timer9", 200},
    {"Timer10", 200},  {"Timer11", 200},     {"Timer12", 200},  {"Timer13", 200}, {"Timer14", 200},
    {"Timer16", 200},  {"Timer17", 200},
};

} // namespace

AlarmPanel::AlarmPanel(Platform& platform, const AlarmLayout& layout, ClockWindow& clock,
                       QPointer<AboutWindow>& about)
    : Form(platform, clock.drawnScreen().local(), nullptr, Qt::Tool | Qt::FramelessWindowHint),
      m_layout(layout), m_clock(clock), m_alarmTime(QString()), m_about(about)
{
    setObjectName(QStringLiteral("AlarmForm%1").arg(layout.width));
    setWindowTitle(QString::fromLatin1(layout.startCaption));
    // At a fixed place on the screen: on the clock window's stage, scaled
    // and shifted with it.
    setGeometry(clock.drawnScreen().onScreen().rect(layout.window));
    buildControls();
    buildPictures();
    buildPlayers();
    new Blinkers(*this);
    auto* ringing = new Ringing(*this);
    auto* snooze = new Snooze(*this, *ringing);
    new AutoSnooze(*this, *snooze);
    new TimeEntry(*this, *ringing);
    new SoundPicker(*this);
    new DefaultSounds(*this);
    new Volume(*this); // after the default sounds: it handles their Test buttons
    load();
}

AlarmPanel::~AlarmPanel()
{
    emit disarmed();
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
    build(boxes);
    // The wide panels' hint reaches into the left edge of WAKE UP!.
    control<QWidget>("Snoozebar")->stackUnder(control<QWidget>("Command2"));
    control<QWidget>("AutoSnoozetime")->setCursor(Qt::ArrowCursor);

    // The hidden "Snooze" option: first in the tab order, it never takes
    // the focus.
    build({.name = "snoozebtn", .kind = Kind::Option, .rect = {}, .font = l.snoozebtnFont, .text = "Snooze",
           .visible = false})
        ->setEnabled(false);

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
    for (const TimerSpec& timer : kTimers) {
        Timer* added = addTimer(timer.name, timer.interval, false);
        // The 200 ms blinkers only change what the panel shows.
        if (timer.interval == 200)
            added->setDisplayOnly(this);
    }
    // The alarm check reads the live time in the same wake, so an alarm
    // rings within a few milliseconds of its second.
    control<Timer>("Timer2")->setWallPhase(1);
    m_liveTimer = live;
    m_liveTime = control<Label>("lblTime");

    connect(control<Label>("Label4"), &Label::clicked, this, &AlarmPanel::openAbout);
}

// The pictures lie above the shapes and labels and beneath the buttons and
// boxes: a hand that points into a box, or the trash can over the narrow
// panels' seconds box, never hides the box's text.
void AlarmPanel::buildPictures()
{
    QWidget* firstBox = control<QWidget>("cmdChange");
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

void AlarmPanel::pressSnooze()
{
    control<Button>("Command1")->click();
}

void AlarmPanel::comeForward()
{
    bringAlarmForward(*this);
}

MediaPlayer* AlarmPanel::player(int number) const
{
    return control<MediaPlayer>(QStringLiteral("MediaPlayer%1").arg(number));
}

// The start state: nothing chosen, nothing armed, the pick-file blinker
// pointing at "Pick Wav File Path".
void AlarmPanel::load()
{
    auto* text2 = control<TextArea>("Text2");
    text2->setText(QStringLiteral("Click Here To Enter Alarm Time"));
    auto* label2 = control<Label>("Label2");
    label2->setText(QString::fromLatin1(m_layout.label2Start));
    label2->setForeColour(QColor(0x00C0C0));
    setAlarmTime(QString());
    text2->setEnabled(false);
    control<QWidget>("Text1")->setEnabled(false);
    control<Label>("Label1")->setForeColour(QColor(0xC0C0C0));
    control<Shape>("Shape1")->setBorder(QColor(0xC0C0C0), 1);
    auto* command2 = control<Button>("Command2");
    command2->setEnabled(false);
    command2->setText(QStringLiteral("Set Alarm"));
    command2->setFaceColour(QColor(0x008000));
    control<QWidget>("Command3")->setEnabled(false);
    showControls(*this, {"DriveList", "DirList", "FileList", "PatternCombo", "txtPath"}, false);
    setTimers(*this, {"Timer5", "Timer6"}, true);
    control<QSlider>("Slider1")->setValue(8);
    showControls(*this, {"Righthand3", "Righthand4", "Lefthand1", "Lefthand2", "Handlefttop1", "Handlefttop2"}, false);
    // The narrow panels keep the pick-file hands shown until the blinker's
    // first tick takes them over.
    showControls(*this, {"Righthand", "Righthand2"}, m_layout.keepsPickHandsAtStart);
    control<QWidget>("Snoozecheck")->setEnabled(false);
    // Controls that simply start as designed.
    control<QWidget>("Command1")->setEnabled(false);
    control<QWidget>("Testwav")->setEnabled(false);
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
        setWindowTitle(QStringLiteral("Alarm Clock"));
        return;
    }
    QString shown = m_alarmTime.toString();
    if (m_alarmTime.typeId() == QMetaType::QTime)
        shown = QLocale::c().toString(m_alarmTime.toTime(), QStringLiteral("hh:mm AP"));
    setWindowTitle(QStringLiteral("Alarm Time = ") + shown);
}

void AlarmPanel::setAlarmTime(const QVariant& value)
{
    m_alarmTime = value;
    m_alarmText = value.typeId() == QMetaType::QTime ? longTimeText(value.toTime()) : value.toString();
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

// The live time while its timer runs is the current second, so it shows the
// alarm time exactly in the alarm's second; while the timer is stopped it is
// the label's standing text. An empty or typed text stored as the alarm
// names no second.
bool AlarmPanel::liveTimeShowsAlarm(const QDateTime& now) const
{
    if (!m_liveTimer->isEnabled())
        return m_liveTime->text() == m_alarmText;
    if (m_alarmTime.typeId() != QMetaType::QTime)
        return false;
    const QTime shown = now.time();
    return QTime(shown.hour(), shown.minute(), shown.second()) == m_alarmTime.toTime();
}

// The About window is independent of the panel: closing the panel leaves it.
void AlarmPanel::openAbout()
{
    AboutWindow::open(platform(), m_about);
}

void showControls(const Form& form, std::initializer_list<const char*> names, bool visible)
{
    for (const char* name : names) {
        if (auto* widget = form.control<QWidget>(QString::fromLatin1(name)))
            widget->setVisible(visible);
    }
}

void enableControls(const Form& form, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names) {
        if (auto* widget = form.control<QWidget>(QString::fromLatin1(name)))
            widget->setEnabled(enabled);
    }
}

void setTimers(const Form& form, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names) {
        if (auto* timer = form.control<Timer>(QString::fromLatin1(name)))
            timer->setEnabled(enabled);
    }
}

} // namespace tocsinet
