/*
 * Builds the welcome window from a table of controls laid out in twips, wires their signals, then
 * fills them in from the platform probe: power, sound outputs and screen resolution. The
 * constructor's order matters. buildControls looks up each named control and stores the pointers
 * that load, the power faces and the start paths use, so load must follow it. Clicks on the start
 * buttons, the red corner and the layout labels all end in the ClockOpener given to the
 * constructor. Three timers drive the time display, the beep under a running screen saver and the
 * battery blink.
 */
#include "startup/welcome_window.h"

#include "clock/clock_window.h"

#include "platform/timer.h"
#include "platform/window_hints.h"
#include "ui/text_formats.h"

#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <QMouseEvent>

namespace tocsinet {
namespace {

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr QRgb kGreenFace = 0x008000;
constexpr QRgb kRed = 0xFF0000;
// The client area is 8415 by 6000 twips; twips() turns it into the fixed pixel size.
constexpr TwipsRect kClientArea{0, 0, 8415, 6000};

const char kTestNote[] = "To run Alarm Clock for test \r\npurposes only, click on the \r\n \" Red \" corner of \r\nthe window.\r\n";

// Each rect is left, top, width, height in twips inside kClientArea; for example, Command1 spans
// 2640 to 6120 across. Picture6 and Picture7 share one place, as do Picture8 and Picture9, so each
// face shows one picture of each pair. Entries with visible = false start hidden.
const ControlSpec kControls[] = {
    {.name = "Text2", .kind = Kind::TextArea, .rect = {345, 90, 7680, 1230}, .fore = 0x80FF80,
     .font = sans(24, true, true), .align = kCentred, .border = true},
    {.name = "Text4", .kind = Kind::TextBox, .rect = {2505, 1245, 3780, 315}, .fore = 0xFFFF00,
     .font = sans(9.75, true), .align = kCentred, .border = true},
    {.name = "Picture3", .kind = Kind::Box, .rect = {1245, 1425, 510, 495}, .picture = ":/pictures/alarm_clock.svg"},
    {.name = "Picture2", .kind = Kind::Box, .rect = {6765, 1380, 510, 495}, .picture = ":/pictures/alarm_clock.svg"},
    {.name = "Text1", .kind = Kind::TextBox, .rect = {2850, 1530, 2895, 420}, .fore = 0x00C0C0,
     .font = sans(13.5, false, true), .align = kCentred, .border = true},
    {.name = "restxt", .kind = Kind::TextBox, .rect = {3645, 1995, 1275, 330}, .fore = 0xE0E0E0,
     .font = sans(8.25, true), .align = kCentred, .border = true},
    {.name = "Soundcardtxt", .kind = Kind::TextBox, .rect = {3120, 2370, 2220, 360}, .fore = 0xC000C0,
     .font = sans(9.75, true, true), .align = kCentred, .border = true},
    {.name = "BatteryPower", .kind = Kind::TextArea, .rect = {2370, 2700, 3750, 435}, .fore = 0xFFFF00,
     .font = sans(13.5, true, true), .align = kCentred, .border = true},
    {.name = "Text5", .kind = Kind::TextBox, .rect = {1995, 3195, 2220, 450}, .fore = kRed,
     .font = sans(13.5, false, true), .align = kCentred, .border = true},
    {.name = "Text3", .kind = Kind::TextBox, .rect = {4125, 3150, 2520, 495}, .fore = kRed, .font = sans(18, true),
     .align = kCentred, .border = true},
    {.name = "Picture4", .kind = Kind::Box, .rect = {1005, 3285, 945, 615}, .picture = ":/pictures/clock_radio.svg"},
    {.name = "Picture1", .kind = Kind::Box, .rect = {6645, 3240, 1020, 630}, .picture = ":/pictures/clock_radio.svg"},
    {.name = "Command1", .kind = Kind::Button, .rect = {2640, 3720, 3480, 735}, .back = kGreenFace,
     .font = sans(13.5, true, true),
     .tooltip = "Make sure system power scheme is set to Always On because the Alarm will not sound if Laptop "
                "has  powered down."},
    {.name = "Text7", .kind = Kind::TextArea, .rect = {105, 4020, 2460, 1095}, .fore = kRed, .font = sans(9.75),
     .text = kTestNote, .align = kCentred, .visible = false},
    {.name = "Picture6", .kind = Kind::Box, .rect = {6240, 4200, 495, 495}, .visible = false,
     .picture = ":/pictures/socket_unplugged.svg"},
    {.name = "Picture7", .kind = Kind::Box, .rect = {6240, 4200, 495, 495}, .visible = false,
     .picture = ":/pictures/socket_plugged.svg"},
    {.name = "Picture8", .kind = Kind::Box, .rect = {6840, 4200, 495, 495}, .visible = false,
     .picture = ":/pictures/batteries_crossed.svg"},
    {.name = "Picture9", .kind = Kind::Box, .rect = {6840, 4200, 495, 495}, .picture = ":/pictures/batteries.svg"},
    {.name = "Command33", .kind = Kind::Button, .rect = {2640, 4560, 3495, 495}, .back = kGreenFace,
     .font = sans(13.5, true, true)},
    {.name = "BatteryPower2", .kind = Kind::TextArea, .rect = {660, 5010, 7035, 825}, .fore = kRed,
     .font = sans(13.5, true, true), .align = kCentred, .border = true},
    {.name = "TestStartButton", .kind = Kind::Box, .rect = {0, 5640, 375, 375}},
    // The layout labels, normally hidden under the black mask Picture5.
    {.name = "Label21", .kind = Kind::Label, .rect = {7950, 4575, 465, 210}, .fore = 0x000000, .back = kRed,
     .text = "1600", .tooltip = "1600"},
    {.name = "Label20", .kind = Kind::Label, .rect = {7950, 4830, 465, 210}, .fore = 0x000000, .back = kRed,
     .text = "1400", .tooltip = "1400"},
    {.name = "Label1", .kind = Kind::Label, .rect = {7950, 5085, 465, 210}, .fore = 0x000000, .back = kRed,
     .text = "1280", .tooltip = "1280"},
    {.name = "Label5", .kind = Kind::Label, .rect = {7950, 5355, 465, 210}, .fore = 0x000000, .back = kRed,
     .text = "1024 Form", .align = kCentred, .tooltip = "1024"},
    {.name = "Label4", .kind = Kind::Label, .rect = {7950, 5610, 465, 195}, .fore = 0x000000, .back = kRed,
     .text = "800 Form", .align = kCentred, .tooltip = "800"},
    {.name = "Label3", .kind = Kind::Label, .rect = {7950, 5850, 465, 195}, .fore = 0x000000, .back = kRed,
     .text = "640 Form", .align = kCentred, .tooltip = "640"},
    {.name = "Picture5", .kind = Kind::Box, .rect = {7920, 3840, 495, 2175}},
    {.name = "Picture10", .kind = Kind::Box, .rect = {-15, 0, 225, 255}},
};

// Each layout label and whether it shows the hourglass first.
struct LayoutLabel {
    const char* name;
    int width;
    bool busy;
};
// Each width matches its label's tooltip. Only 1600 and 1400 open without setBusy first.
const LayoutLabel kLayoutLabels[] = {
    {"Label21", 1600, false}, {"Label20", 1400, false}, {"Label1", 1280, true},
    {"Label5", 1024, true},   {"Label4", 800, true},    {"Label3", 640, true},
};

} // namespace

// CustomizeWindowHint with only the title and close hints leaves a title bar with a close button
// and no minimise or maximise.
WelcomeWindow::WelcomeWindow(Platform& platform, ClockOpener openClock)
    : Form(platform, Geometry(), nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_openClock(std::move(openClock))
{
    setObjectName(QStringLiteral("Form1024"));
    // Closing deletes the window, so a raw pointer to it kept elsewhere dangles after close.
    setAttribute(Qt::WA_DeleteOnClose);
    holdAsFixedBox(this, false);
    setWindowTitle(QStringLiteral("Tocsinet Welcome"));
    // The icon is drawn from its SVG at several sizes: once the window is
    // up, so that the first window of the program comes sooner.
    QTimer::singleShot(0, this, [this] { setWindowIcon(QIcon(QStringLiteral(":/pictures/alarm_clock.svg"))); });
    // The size is fixed; the controls' twips places assume it.
    setFixedSize(twips().rect(kClientArea).size());
    setFont(makeFont(sans(13.5, false, true), twips()));
    // Without tracking, moves with no button held would not reach mouseMoveEvent and the power
    // would not be reread.
    setMouseTracking(true);
    const QSize screen = platform.probe.screenSize();
    // The window is centred by integer halves: for example, a 1366 by 768 screen and a 561 by 400
    // window give (402, 184).
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    // load relies on the pointers buildControls stores, and speakControls names controls that
    // build made.
    buildControls();
    load();
    speakControls();
}

void WelcomeWindow::buildControls()
{
    build(kControls);
    // These names must match entries of kControls.
    m_startAlarm = require<Button>(QStringLiteral("Command1"));
    m_startClockOnly = require<Button>(QStringLiteral("Command33"));
    m_powerText = require<TextArea>(QStringLiteral("BatteryPower"));
    m_batteryWarning = require<TextArea>(QStringLiteral("BatteryPower2"));
    m_testNote = require<TextArea>(QStringLiteral("Text7"));
    m_testCorner = require<Box>(QStringLiteral("TestStartButton"));
    m_socketUnplugged = require<Box>(QStringLiteral("Picture6"));
    m_socketPlugged = require<Box>(QStringLiteral("Picture7"));
    m_batteriesCrossed = require<Box>(QStringLiteral("Picture8"));
    m_batteries = require<Box>(QStringLiteral("Picture9"));
    m_resolution = require<TextBox>(QStringLiteral("restxt"));
    m_timeText = require<TextBox>(QStringLiteral("Text3"));

    // The battery warning's box reaches into the bottom edge of "Start Clock
    // Only", which lies above it.
    m_batteryWarning->stackUnder(m_startClockOnly);
    // These boxes only display text; the user cannot type into them.
    for (const char* name : {"Text2", "BatteryPower", "BatteryPower2", "Text7"})
        require<TextArea>(QString::fromLatin1(name))->setReadOnly(true);
    for (const char* name : {"Text4", "Text1", "Soundcardtxt", "Text5", "Text3"})
        require<TextBox>(QString::fromLatin1(name))->setReadOnly(true);

    // Tracking lets moves over the button with no button held report mouseMoved, which rechecks
    // the screen saver.
    m_startAlarm->setMouseTracking(true);
    connect(m_startAlarm, &Button::clicked, this, [this] { startClock(false); });
    connect(m_startAlarm, &Button::mouseMoved, this, &WelcomeWindow::checkSaverOverStart);
    connect(m_startClockOnly, &Button::clicked, this, [this] { startClock(true); });
    connect(m_testCorner, &Box::clicked, this, &WelcomeWindow::testStart);
    // Each label entry is copied into its lambda, so the click carries that label's width and busy
    // flag.
    for (const LayoutLabel& label : kLayoutLabels) {
        auto* control = require<Label>(QString::fromLatin1(label.name));
        // disableLayoutLabels, called from load, reads this list, so the list must be filled
        // first.
        m_layoutLabels.push_back({label.width, control});
        connect(control, &Label::clicked, this, [this, label] { openLayoutLabel(label.width, label.busy); });
    }
    auto* mask = require<Box>(QStringLiteral("Picture5"));
    auto* corner = require<Box>(QStringLiteral("Picture10"));
    // A click moves the mask to x 7600 to 8095 and y 2285 to 4460, clear of every label, which
    // start at y 4575. A double click puts it at x 7995 onwards, leaving only a 45-twip strip at
    // the labels' left edges (7950) uncovered.
    connect(corner, &Box::clicked, this, [this, mask] { place(mask, {7600, 2285, 495, 2175}); });
    connect(corner, &Box::doubleClicked, this, [this, mask] { place(mask, {7995, 3945, 495, 2175}); });

    Timer* timer1 = addTimer("Timer1", 10, true);
    connect(timer1, &Timer::tick, this, &WelcomeWindow::showTimeAndBeep);
    // While no saver runs, the tick only shows the time: once a second is
    // enough, and nothing while the window cannot be seen. While one runs,
    // every tick beeps.
    timer1->setWallPhase(1);
    const auto followSaver = [this, timer1](bool running) {
        timer1->setSecondBound(!running);
        timer1->setDisplayOnly(running ? nullptr : this);
    };
    // Applies the saver's current state at once; the signal below reports only changes.
    followSaver(platform().probe.screenSaverRunning());
    // With timer1 as the context, the connection goes when timer1 does.
    connect(&platform().probe, &SystemProbe::screenSaverRunningChanged, timer1, followSaver);

    for (const bool first : {true, false}) {
        // Like Timer1 outside a saver, each blink timer is tied to this window being seen.
        Timer* blink = addTimer(first ? "Battery1" : "Battery2", 200, false);
        blink->setDisplayOnly(this);
        connect(blink, &Timer::tick, this, [this, first] { batteryTick(first); });
        (first ? m_batteryBlink1 : m_batteryBlink2) = blink;
    }
}

void WelcomeWindow::load()
{
    // The corner starts black and turns red in the battery face or when the pointer over the alarm
    // button finds a saver active.
    m_testCorner->setBackColour(Qt::black);
    m_startAlarm->setText(QStringLiteral("Start Alarm Clock"));
    m_startClockOnly->setText(QStringLiteral("Start Clock Only"));
    setFontOf(m_startAlarm, sans(14, true, true));
    require<TextBox>(QStringLiteral("Text5"))->setText(QStringLiteral("System Time ="));
    require<TextBox>(QStringLiteral("Text1"))->setText(QStringLiteral("Screen Resolution"));
    m_testNote->hide();
    require<TextArea>(QStringLiteral("Text2"))->setText(QStringLiteral("Welcome to Tocsinet Program."));

    // The power face is applied after these texts are set, so its texts and fonts win.
    applyPowerOnLoad(platform().probe.powerStatus());

    auto* soundCard = require<TextBox>(QStringLiteral("Soundcardtxt"));
    // With no audio output the dialog opens from the constructor, before the window is shown.
    if (platform().probe.audioOutputCount() > 0) {
        soundCard->setText(QStringLiteral("Sound Card Found"));
    } else {
        soundCard->setText(QStringLiteral("Sound Card NOT Found"));
        platform().dialogs.show(this, QStringLiteral("Alarm Clock"),
                                QStringLiteral("You have to have a sound card for this Alarm to work"),
                                DialogIcon::Information, DialogButtons::Ok);
    }

    // disableLayoutLabels and, later, chosenLayout read this text back, so it must be set first.
    m_resolution->setText(resolutionText());
    disableLayoutLabels();
}

// The background only: moves over a control are that control's.
void WelcomeWindow::mouseMoveEvent(QMouseEvent* event)
{
    Form::mouseMoveEvent(event);
    // childAt gives null only over the background, so moves over a control do not reread the
    // power.
    if (!childAt(event->position().toPoint()))
        applyPowerOnMouseMove();
}

void WelcomeWindow::showTimeAndBeep()
{
    // While a saver runs, each tick beeps; the time is shown on every tick either way.
    if (platform().probe.screenSaverRunning())
        platform().probe.beep();
    m_timeText->setText(longTimeText(platform().clock.now().time()));
}

} // namespace tocsinet
