/*
 * Builds the About dialog, a fixed-size window whose controls are laid out from a table in twips
 * and centred on the screen, and scrolls a description upwards inside a black box. The constructor
 * runs buildControls, then load, which fills in the screen resolution and gives the hidden slider
 * Scrollspeed its range. From then on, the slider's value is the description's top edge in twips.
 * The scroll timer is enabled whenever the window is activated and disabled when it closes. Each
 * tick, scroll lowers the slider's value and moves the text to match. open keeps at most one
 * window per QPointer: it reuses a live window and builds a new one once the old one has been
 * deleted on close.
 */
#include "about/about_window.h"

#include "platform/timer.h"
#include "platform/window_hints.h"
#include "ui/accessible.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QSlider>

namespace tocsinet {
namespace {

// The whole client area in twips; the constructor turns its size into the window's fixed pixel
// size.
constexpr TwipsRect kClientArea{0, 0, 8775, 5325};
// Since Text1 is reparented into Picture1, this rect is relative to that box, and its height of
// 11340 becomes the slider's negative minimum in load.
constexpr TwipsRect kText1{615, 75, 4935, 11340}; // inside Picture1
constexpr Qt::Alignment kTopCentred = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr QRgb kYellow = 0xFFFF80;
// Together with kScrollInterval this gives 10 twips per 35 ms tick, once load has replaced the
// timer's first interval.
constexpr int kScrollStep = 10;     // twips a tick
// The test in scroll uses a strict "less than", so with a minimum of -11340 the text wraps once
// its top falls below -11320.
constexpr int kOutOfSight = 20;     // below minimum + this, the text has left the box
constexpr int kScrollInterval = 35; // ms

const char kDescription[] = "This alarm clock was made for \r\n"
                            "anyone who wants to use their \r\n"
                            "laptop as their alarm clock .\r\n"
                            "Set the Screen Saver to None, \r\n"
                            "set the System Power Scheme to \r\n"
                            "\"Always On\".  \r\n"
                            "If you set the alarm,and click the \r\n"
                            "minimize button ,the screen will \r\n"
                            "minimize, and the alarm will still \r\n"
                            "respond.This would be helpful if \r\n"
                            "you wanted to do other work on \r\n"
                            "your Laptop. The Screen will \r\n"
                            "maximize automatically when \r\n"
                            "the alarm goes off. When the \r\n"
                            "alarm is set or active, the space \r\n"
                            "bar acts as a snooze bar . The \r\n"
                            "alarm will play any WAV file \r\n"
                            "you select from your Harddrive. \r\n"
                            "You are also able to set the \r\n"
                            "minutes of snooze time you \r\n"
                            "want, or you can select \r\n"
                            "automatic snooze, a selectable \r\n"
                            "feature that I think all \r\n"
                            "alarmclocks should have.\r\n";

// Shapes first: the other controls lie above them.
const ControlSpec kControls[] = {
    {.name = "Shape2", .kind = Kind::Rectangle, .rect = {1140, 855, 6165, 3585}, .back = kNoColour, .border = true},
    {.name = "Shape1", .kind = Kind::Rectangle, .rect = {1380, 1005, 5685, 3510}, .fore = 0xFFFFFF,
     .back = kNoColour, .border = true},
    {.name = "lblTitle", .kind = Kind::Label, .rect = {2700, 120, 3465, 480}, .fore = 0x80FF80, .font = sans(24),
     .text = "  Tocsinet ", .align = kTopCentred},
    {.name = "Label2", .kind = Kind::Label, .rect = {1605, 630, 1755, 300}, .fore = kYellow, .font = sans(9.75),
     .text = "Screen Resolution :", .align = kTopLeft},
    {.name = "restxt", .kind = Kind::TextBox, .rect = {3570, 615, 1545, 315}, .fore = kYellow, .font = sans(9.75),
     .border = true},
    {.name = "lblVersion", .kind = Kind::Label, .rect = {5250, 660, 2490, 225}, .fore = 0xFF8000, .font = sans(9.75),
     .text = " Author:   Quorvane", .align = kTopCentred},
    {.name = "Picture1", .kind = Kind::Box, .rect = {1500, 1155, 5490, 3075}},
    {.name = "Text1", .kind = Kind::TextArea, .rect = kText1, .fore = 0x80FFFF, .font = serif(18),
     .text = kDescription, .align = kTopLeft, .visible = false},
    {.name = "Picture2", .kind = Kind::Box, .rect = {390, 300, 480, 480}, .picture = ":/pictures/icon_star.svg"},
    {.name = "Picture3", .kind = Kind::Box, .rect = {7995, 195, 480, 480}, .picture = ":/pictures/icon_note.svg"},
    {.name = "Picture4", .kind = Kind::Box, .rect = {7995, 3855, 480, 480}, .picture = ":/pictures/icon_bell.svg"},
    {.name = "Picture5", .kind = Kind::Box, .rect = {7995, 2070, 480, 480}, .picture = ":/pictures/icon_moon.svg"},
    {.name = "Picture6", .kind = Kind::Box, .rect = {120, 1980, 1020, 630}, .picture = ":/pictures/clock_radio.svg"},
    {.name = "Picture7", .kind = Kind::Box, .rect = {390, 3720, 390, 480}, .picture = ":/pictures/clock_ring1.svg"},
    {.name = "cmdOK", .kind = Kind::Button, .rect = {7350, 4755, 1260, 345}, .back = kNoColour, .font = serif(12), .text = "E X I T"},
};

// The slider is not in kControls because buildControls makes it by hand as a QSlider, and this
// rect is where it gets placed.
const TwipsRect kScrollspeed{7065, 990, 630, 3510};

// The description scrolls inside its picture box, which screen readers see
// as what it holds.
const SpokenControl kSpoken[] = {
    {"restxt", Spoken::Name, nullptr, "Label2"},
    {"Picture1", Spoken::Picture, "Description"},
    {"Text1", Spoken::Name, "Description"},
    {"Scrollspeed", Spoken::Name, "Scroll Position"},
};

// A whole number as the forms print it: a blank stands for the sign of a
// number that is not negative (" 1024", "-5").
QString signedNumberText(int value)
{
    // For example, 1024 gives " 1024" and -5 gives "-5", so a resolution reads " 1024x 768".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace

// The window has no parent, and its flags leave it only a title and a close button; buildControls
// must run before load, because load uses the slider and the timer that buildControls creates.
AboutWindow::AboutWindow(Platform& platform)
    : Form(platform, Geometry(), nullptr,
           Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
               | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    holdAsFixedBox(this, true);
    setWindowTitle(QStringLiteral("Tocsinet "));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/alarm_clock.svg")));
    setFixedSize(twips().rect(kClientArea).size());
    const QSize screen = platform.probe.screenSize();
    // Centred using the probe's screen size: a 600x400 window on a 1024x768 screen goes to (212,
    // 184).
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    buildControls();
    load();
}

void AboutWindow::buildControls()
{
    build(kControls);

    // The system's window-text colour.
    require<Shape>(QStringLiteral("Shape2"))->setBorder(QApplication::palette().color(QPalette::Active, QPalette::WindowText), 1);

    // The description scrolls inside Picture1, which clips it.
    auto* picture1 = require<Box>(QStringLiteral("Picture1"));
    picture1->setBackColour(Qt::black);
    m_description = require<TextArea>(QStringLiteral("Text1"));
    // As a child of Picture1, the text is clipped by the box whenever it is scrolled partly
    // outside it.
    m_description->setParent(picture1);
    m_description->setGeometry(twips().rect(kText1));
    m_description->setReadOnly(true);
    // The text stays hidden until the first scroll step has placed it, and scroll then shows it.
    m_description->hide();

    // The range 0 to 10 set here is only provisional, because load later sets the minimum to
    // -11340 with a maximum of 10.
    m_scrollSpeed = new QSlider(Qt::Vertical, this);
    m_scrollSpeed->setObjectName(QStringLiteral("Scrollspeed"));
    // With inverted appearance and controls, a higher value sits lower and the keys move the
    // slider in the direction it is drawn.
    m_scrollSpeed->setInvertedAppearance(true); // the minimum at the top
    m_scrollSpeed->setInvertedControls(true);
    m_scrollSpeed->setRange(0, 10);
    m_scrollSpeed->setSingleStep(1);
    m_scrollSpeed->setPageStep(5);
    place(m_scrollSpeed, kScrollspeed);

    m_ok = require<Button>(QStringLiteral("cmdOK"));
    connect(m_ok, &Button::clicked, this, &QWidget::close);
    m_ok->setFocus();

    speak(*this, kSpoken);

    // Each tick runs scroll; load then changes the interval to kScrollInterval, and event()
    // enables the timer on activation.
    m_scrollTimer = addTimer("Timer1", 200, true);
    m_scrollTimer->setDisplayOnly(this);
    connect(m_scrollTimer, &Timer::tick, this, &AboutWindow::scroll);
}

void AboutWindow::load()
{
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Tocsinet"));

    const QSize pixels = platform().probe.screenPixels();
    require<TextBox>(QStringLiteral("restxt"))->setText(signedNumberText(pixels.width()) + QLatin1Char('x')
                                                        + signedNumberText(pixels.height()));

    // The 35 ms set here replaces the interval the timer was created with.
    m_scrollTimer->setInterval(kScrollInterval);

    m_scrollSpeed->setMaximum(10);
    // A minimum of -11340 is a top edge so high that the whole text height is above the box.
    m_scrollSpeed->setMinimum(-kText1.height);
    // Scrolling starts at 10 twips, with the text's top just inside the box.
    m_scrollSpeed->setValue(m_scrollSpeed->maximum());
}

// One step of the description upwards; once it has left the box it starts
// again from the top. The slider's value is the text's top in twips, so a
// value set by hand is where the next step starts.
void AboutWindow::scroll()
{
    // From 10, each step subtracts 10: at -11320 the test fails (it is not less than -11320), so
    // the value becomes -11330; at the next tick the test holds and the value jumps back to 10.
    if (m_scrollSpeed->value() < m_scrollSpeed->minimum() + kOutOfSight)
        m_scrollSpeed->setValue(m_scrollSpeed->maximum());
    else
        m_scrollSpeed->setValue(m_scrollSpeed->value() - kScrollStep);
    // The slider's twips become the text's y in pixels, while its x stays where buildControls put
    // it.
    m_description->move(m_description->x(), twips().px(m_scrollSpeed->value()));
    m_description->show();
}

bool AboutWindow::event(QEvent* event)
{
    // Each activation re-enables the scrolling; the null check skips any activation that arrives
    // while m_scrollTimer is not yet set.
    if (event->type() == QEvent::WindowActivate && m_scrollTimer)
        m_scrollTimer->setEnabled(true);
    return Form::event(event);
}

// "E X I T" is both the default and the cancel button.
void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Escape all press E X I T, whose clicked signal closes the window.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        m_ok->click();
        return;
    default:
        Form::keyPressEvent(event);
    }
}

// Unloading stops the scrolling at once.
void AboutWindow::closeEvent(QCloseEvent* event)
{
    // The timer stops before Form handles the close, and WA_DeleteOnClose then deletes the window.
    m_scrollTimer->setEnabled(false);
    Form::closeEvent(event);
}

// A window deleted on close leaves the QPointer null, so the next call builds a fresh one; a live
// window is kept above its owner and brought to the front.
AboutWindow* AboutWindow::open(Platform& platform, QPointer<AboutWindow>& window, QWidget* owner)
{
    if (!window)
        window = new AboutWindow(platform);
    keepAbove(window, owner);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace tocsinet
