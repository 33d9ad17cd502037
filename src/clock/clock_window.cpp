#include "clock/clock_window.h"

#include "clock/seven_segment.h"
#include "platform/timer.h"
#include "ui/text_formats.h"

#include <QEvent>
#include <QWindow>

namespace tocsinet {
namespace {

constexpr QRgb kExitColour = 0x400000;
constexpr Qt::Alignment kCentred = Qt::AlignCenter;

// The place of bar `bar` of a digit on its grid.
TwipsRect barRect(const ClockLayout& layout, const DigitGrid& g, int bar)
{
    const int hw = layout.horizontalBar.width(), hh = layout.horizontalBar.height();
    const int vw = layout.verticalBar.width(), vh = layout.verticalBar.height();
    switch (bar) {
    case 0:
        return {g.left, g.top, hw, hh};
    case 1:
        return {g.right, g.top, vw, vh};
    case 2:
        return {g.right, g.lower, vw, vh};
    case 3:
        return {g.left, g.bottom, hw, hh};
    case 4:
        return {g.left, g.lower, vw, vh};
    case 5:
        return {g.left, g.top, vw, vh};
    default:
        return {g.left, g.middle, hw, hh};
    }
}

Stage stageFor(Platform& platform, const ClockLayout& layout)
{
    return fitStage(platform.probe.screenSize(), layout.designScreen);
}

QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

ClockWindow::ClockWindow(Platform& platform, const ClockLayout& layout, QPointer<QWidget> welcome,
                         PanelFactory makePanel)
    : Form(platform, stageFor(platform, layout).local(), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_layout(layout), m_stage(stageFor(platform, layout)), m_welcome(std::move(welcome)),
      m_makePanel(std::move(makePanel))
{
    setObjectName(QStringLiteral("frmLEDClock%1").arg(layout.width));
    // Everything of the layout lies on one stage, its drawn screen scaled to
    // fit the real one and centred; what lies beyond the drawn screen's edges
    // (the time text left of the AM/PM marker, say) stays hidden.
    putOnStage(m_stage.rect);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window itself holds the keyboard focus until the user gives it to
    // a control, so that no control (the power readout's hover area, say)
    // takes it by itself when the window comes to the front.
    setFocusPolicy(Qt::StrongFocus);
    winId();
    windowHandle()->installEventFilter(this);
    buildDisplay();
    buildControls();
    buildCover();
    if (layout.powerReadout)
        buildPowerReadout();
    m_clockOnlyMask = build({.name = "Picture44", .kind = Kind::Box, .rect = layout.picture44, .visible = false});
    // The cover and the clock-only mask hide the alarm's controls, never the
    // way out: the "EXIT" texts lie above them where the tables overlap them.
    for (const char* exit : {layout.exitTopName, layout.exitBottomName})
        require<TextBox>(QString::fromLatin1(exit))->raise();
    buildAlarmSignals();
    wireCover();
    speakControls();
    load();
}

ClockWindow::~ClockWindow()
{
    delete m_panel;
}

Form& ClockWindow::panel()
{
    if (!m_panel) {
        m_panel = m_makePanel(*this);
        m_panelInsideBehind = false;
        if (!m_panel->isWindow())
            stage()->setAutoFillBackground(true);
    }
    return *m_panel;
}

void ClockWindow::closePanel()
{
    delete m_panel;
}

// Closed other than by "EXIT": the panel goes with it.
void ClockWindow::closeEvent(QCloseEvent* event)
{
    closePanel();
    Form::closeEvent(event);
}

void ClockWindow::buildDisplay()
{
    const ClockLayout& l = m_layout;
    // In the 1024 layout the black Shape2 lies over the time text and hides
    // its last digit; elsewhere it lies under it.
    const ControlSpec shape2{.name = "Shape2", .kind = Kind::Rectangle, .rect = l.shape2};
    QWidget* mask = l.width == 1024 ? nullptr : build(shape2);
    m_timeText = new TimeLabel(stage());
    m_timeText->setObjectName(QStringLiteral("Label1"));
    setFontOf(m_timeText, l.label1Font);
    place(m_timeText, l.label1);
    if (!mask)
        build(shape2);

    // The bars and dots are segments of one painted face.
    m_face = new LedFace(stage());
    m_face->setObjectName(QStringLiteral("LedFace"));
    for (int seg = 0; seg < 5; ++seg) {
        for (int bar = 0; bar < 7; ++bar) {
            m_bars[std::size_t(seg)][std::size_t(bar)] =
                m_face->addSegment(indexed(qPrintable(QStringLiteral("Seg%1").arg(seg + 1)), bar),
                                   twips().rect(barRect(l, l.digits[std::size_t(seg)], bar)), LedSegment::Form::Bar);
        }
    }
    // The tens of hours only ever show "1": its two right bars.
    const DigitGrid seg6{0, l.seg6Right, l.seg6Top, 0, l.seg6Lower, 0};
    for (int bar : {1, 2}) {
        m_bars[5][std::size_t(bar)] =
            m_face->addSegment(indexed("Seg6", bar), twips().rect(barRect(l, seg6, bar)), LedSegment::Form::Bar);
    }
    for (int i = 0; i < 4; ++i) {
        m_dots[std::size_t(i)] =
            m_face->addSegment(indexed("Shape1", i), twips().rect(l.dots[std::size_t(i)]), LedSegment::Form::Dot);
        m_dots[std::size_t(i)]->setFillColour(Qt::white);
    }
    m_tensMask = build({.name = "Frame1", .kind = Kind::Box, .rect = l.frame1, .visible = false});
    addTimer("Timer2", 100, true)->setDisplayOnly(this);
}

void ClockWindow::buildControls()
{
    const ClockLayout& l = m_layout;
    // The "EXIT" texts lie on the black window without a black box of
    // their own, so that above the cover they hide none of their neighbours'
    // edges.
    const ControlSpec rows[] = {
        {.name = l.exitTopName, .kind = Kind::TextBox, .rect = l.exitTop, .fore = kExitColour, .back = kNoColour,
         .font = l.exitTopFont, .text = "EXIT", .align = kCentred},
        {.name = l.exitBottomName, .kind = Kind::TextBox, .rect = l.exitBottom, .fore = kExitColour,
         .back = kNoColour, .font = l.exitBottomFont, .text = "EXIT", .align = kCentred},
        {.name = "Setalarm", .kind = Kind::Button, .rect = l.setalarm, .back = kButtonFace, .font = l.setalarmFont,
         .text = "Restart Alarm", .tooltip = "Restart The Alarm"},
        {.name = "StopAlarm", .kind = Kind::Button, .rect = l.stopAlarm, .back = kButtonFace,
         .font = l.stopAlarmFont, .text = l.stopAlarmText, .tooltip = "Shuts the Alarm Off"},
        {.name = "ShowAlarm", .kind = Kind::Button, .rect = l.showAlarm, .back = kButtonFace,
         .font = l.showAlarmFont, .text = "Restore Alarm", .tooltip = "Restart The Alarm"},
        {.name = "Silence1", .kind = Kind::CheckBox, .rect = l.silence1, .fore = 0xFF0000, .font = l.silence1Font,
         .text = l.silence1Text},
        {.name = "Minimize", .kind = Kind::Button, .rect = l.minimize, .back = kButtonFace, .font = l.minimizeFont,
         .text = l.minimizeText},
        {.name = l.brightName, .kind = Kind::Button, .rect = l.bright, .back = kButtonFace,
         .font = l.brightnessFont, .text = "Bright"},
        {.name = l.mediumName, .kind = Kind::Button, .rect = l.medium, .back = kButtonFace,
         .font = l.brightnessFont, .text = "Medium"},
        {.name = l.dimName, .kind = Kind::Button, .rect = l.dim, .back = kButtonFace, .font = l.brightnessFont,
         .text = "Dim"},
        {.name = "Label2", .kind = Kind::Label, .rect = l.label2, .fore = 0x00C0C0, .font = l.label2Font,
         .text = l.label2Text, .align = kCentred},
        {.name = "nowtime", .kind = Kind::TextBox, .rect = l.nowtime, .fore = l.nowtimeColour, .font = l.nowtimeFont,
         .align = kCentred},
    };
    build(rows);

    auto* exitTop = require<TextBox>(QString::fromLatin1(l.exitTopName));
    auto* exitBottom = require<TextBox>(QString::fromLatin1(l.exitBottomName));
    m_dateLine = require<TextBox>(QStringLiteral("nowtime"));
    m_dateLabel = require<Label>(QStringLiteral("Label2"));
    m_restartAlarm = require<Button>(QStringLiteral("Setalarm"));
    for (TextBox* box : {exitTop, exitBottom, m_dateLine}) {
        box->setReadOnly(true);
        box->setCursor(Qt::ArrowCursor);
    }
    require<CheckBox>(QStringLiteral("Silence1"))->setChecked(true);
    if (l.hasLabel3)
        build({.name = "Label3", .kind = Kind::Label, .rect = l.label3});
    if (l.inertText1) {
        auto* text1 = static_cast<TextBox*>(build({.name = "Text1", .kind = Kind::TextBox,
                                                   .rect = {l.exitTop.left, l.exitTop.top + l.exitTop.height,
                                                            l.exitTop.width, l.exitTop.height},
                                                   .tooltip = "Click here to end program"}));
        text1->setReadOnly(true);
    }

    connect(exitTop, &TextBox::clicked, this, &ClockWindow::exitProgram);
    connect(exitBottom, &TextBox::clicked, this, &ClockWindow::exitProgram);
    connect(exitBottom, &TextBox::doubleClicked, this, &ClockWindow::exitProgram);
    connect(require<Button>(QStringLiteral("Minimize")), &Button::clicked, this, &ClockWindow::minimizeAll);
    const std::array<std::pair<const char*, Brightness>, 3> levels = {
        {{l.brightName, Brightness::Bright}, {l.mediumName, Brightness::Medium}, {l.dimName, Brightness::Dim}}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto [name, level] = levels[i];
        m_brightnessButtons[i] = {require<Button>(QString::fromLatin1(name)), level};
        connect(m_brightnessButtons[i].button, &Button::clicked, this, [this, level] { applyBrightness(level); });
    }

    Timer* timer1 = addTimer("Timer1", 1000, false);
    timer1->setWallPhase(1);
    timer1->setDisplayOnly(this);
    timer1->start();
    connect(timer1, &Timer::tick, this, &ClockWindow::showDate);
}

void ClockWindow::buildCover()
{
    const ClockLayout& l = m_layout;
    const ControlSpec rows[] = {
        {.name = "Alarmcoverbtn", .kind = Kind::Button, .rect = l.alarmcoverbtn, .back = kButtonFace,
         .font = l.minimizeFont, .text = l.alarmcoverbtnText},
        {.name = "Alarmcovershape", .kind = Kind::Oval, .rect = l.alarmcovershape, .fore = kCoverColour,
         .back = l.coverShapeFilled ? 0x000000 : kNoColour},
        {.name = "Alarmcover", .kind = Kind::TextBox, .rect = l.alarmcover, .fore = kCoverColour,
         .font = l.alarmcoverFont, .text = "Tocsinet", .align = kCentred},
        {.name = "Alarmcoverstart", .kind = Kind::Oval, .rect = l.alarmcoverstart, .fore = kCoverColour,
         .back = kCoverColour},
        {.name = "Alarmcoverstarttext", .kind = Kind::TextArea, .rect = l.alarmcoverstarttext, .fore = 0x000000,
         .back = kCoverColour, .font = l.coverStartFont, .text = l.coverStartText, .align = Qt::AlignHCenter},
    };
    build(rows);
    m_coverName = require<TextBox>(QStringLiteral("Alarmcover"));
    m_coverOval = require<Shape>(QStringLiteral("Alarmcovershape"));
    m_coverStart = require<Shape>(QStringLiteral("Alarmcoverstart"));
    m_coverStartText = require<TextArea>(QStringLiteral("Alarmcoverstarttext"));
    m_coverOval->setBorder(QColor::fromRgb(kCoverColour), twips().px(6 * kTwipsPerPixel));
    m_coverStart->setBorder(QColor::fromRgb(kCoverColour), twips().px(5 * kTwipsPerPixel));
    m_coverName->setReadOnly(true);
    m_coverName->setFocusPolicy(Qt::NoFocus);
    m_coverName->setCursor(Qt::ArrowCursor);
    // Clicking "Start" hides it: it takes no focus that Qt would then hand
    // on down the tab chain.
    m_coverStartText->setReadOnly(true);
    m_coverStartText->setFocusPolicy(Qt::NoFocus);
    m_coverStartText->viewport()->setCursor(Qt::ArrowCursor);
}

void ClockWindow::buildPowerReadout()
{
    const ControlSpec rows[] = {
        {.name = "BatteryChecker", .kind = Kind::Box, .rect = {120, 9360, 2175, 735}},
        {.name = "Text666", .kind = Kind::TextBox, .rect = {30, 10830, 1440, 285}, .text = "BatteryLifePercent",
         .border = true},
        {.name = "Text111", .kind = Kind::TextBox, .rect = {1530, 10845, 1815, 285}, .border = true},
        {.name = "Text999", .kind = Kind::TextBox, .rect = {0, 11160, 1125, 285}, .text = "ACLineStatus",
         .border = true},
        // Without a black box of its own: it reaches over Text999's border.
        {.name = "Text444", .kind = Kind::TextBox, .rect = {1080, 11175, 1440, 285}, .back = kNoColour},
    };
    build(rows);
    const char* const boxes[] = {"Text666", "Text999", "Text111", "Text444"};
    for (std::size_t i = 0; i < m_readout.size(); ++i) {
        m_readout[i] = require<TextBox>(QString::fromLatin1(boxes[i]));
        m_readout[i]->setReadOnly(true);
        m_readout[i]->setFocusPolicy(Qt::NoFocus);
    }
    m_batteryPercent = m_readout[2];
    m_acLine = m_readout[3];
    auto* checker = require<Box>(QStringLiteral("BatteryChecker"));
    checker->setMouseTracking(true);
    // Clicked, or reached with Tab: the keyboard's way to what the mouse's
    // hover shows. The cover's Start text before it in the tab chain hides
    // with its focus (cover.cpp), so the readout never shows by itself.
    checker->setFocusPolicy(Qt::StrongFocus);
    connect(checker, &Box::mouseMoved, this, [this] {
        colourPowerReadout();
        readPower();
    });
    connect(checker, &Box::gotFocus, this, &ClockWindow::colourPowerReadout);
    Timer* check = addTimer("TimerBattcheck", 4000, true);
    check->setDisplayOnly(this);
    // On the wall clock's multiples of 4 seconds, in the display's wake.
    check->setWallPhase(1);
    connect(check, &Timer::tick, this, &ClockWindow::hidePowerReadout);
}

void ClockWindow::load()
{
    if (m_layout.powerReadout)
        hidePowerReadout();
    panel().show();
    putPanelInsideBehind();
    setWindowTitle(QStringLiteral("Tocsinet"));
    panel().setWindowState(Qt::WindowNoState);
    setDigitColour(QColor::fromRgb(coloursOf(Brightness::Bright).segment));
    m_timeText->setForeColour(QColor::fromRgb(coloursOf(Brightness::Bright).segment));
    markBrightness(Brightness::Bright);
    showDateLineIn(Brightness::Bright);
    if (m_layout.powerReadout)
        readPower();

    Timer* display = require<Timer>(QStringLiteral("Timer2"));
    display->setWallPhase(1);
    display->setSecondBound(true);
    connect(display, &Timer::tick, this, &ClockWindow::showTime);
}

// Ten times a second: the time text, the leading-zero mask and the bars. Only
// which bars are lit changes here; colours belong to brightness and flashing.
void ClockWindow::showTime()
{
    const QTime now = platform().clock.now().time();
    const DisplayFrame frame = displayFrameFor(ledTimeText(now));
    speakTime(now);
    const LedFace::Batch batch(*m_face);
    m_timeText->setText(frame.caption);
    m_tensMask->setVisible(frame.maskTensOfHours);
    for (std::size_t seg = 0; seg < m_bars.size(); ++seg) {
        const int mask = frame.masks[seg];
        if (mask < 0)
            continue;
        for (std::size_t bar = 0; bar < 7; ++bar) {
            if (LedSegment* segment = m_bars[seg][bar])
                segment->setLit(mask & (1 << bar));
        }
    }
}

void ClockWindow::setClockOnly(bool clockOnly)
{
    m_clockOnlyMask->setVisible(clockOnly);
    if (clockOnly)
        panel().hide();
}

void ClockWindow::showOnWholeScreen(Activation activation)
{
    setGeometry(QRect(QPoint(0, 0), platform().probe.screenSize()));
    setWindowState(Qt::WindowFullScreen);
    show();
    if (activation == Activation::Ask) {
        raise();
        activateWindow();
    }
    if (!focusWidget())
        setFocus();
}

void ClockWindow::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    if (m_layout.resizeEnablesSetalarm)
        m_restartAlarm->setEnabled(true);
}

void ClockWindow::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_layout.resizeEnablesSetalarm)
        m_restartAlarm->setEnabled(true);
}

} // namespace tocsinet
