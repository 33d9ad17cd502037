#include "startup/welcome_window.h"

#include "clock/clock_window.h"
#include "clock/layouts.h"
#include "ui/text_formats.h"

namespace tocsinet {

// The screen's resolution in device pixels, "1366 x 768".
QString WelcomeWindow::resolutionText() const
{
    const QSize pixels = platform().probe.screenPixels();
    return QStringLiteral("%1 x %2").arg(pixels.width()).arg(pixels.height());
}

// restxt is read back each time. While it shows the screen's resolution, the
// layout is the one that fits the screen (in device-independent pixels, so a
// high-density screen counts at its scaled size); an edited text chooses by
// its leading number alone.
int WelcomeWindow::chosenLayout() const
{
    const QString shown = m_resolution->text();
    if (shown == resolutionText())
        return layoutForScreen(platform().probe.screenSize());
    return layoutForWidth(leadingNumber(shown));
}

ClockWindow* WelcomeWindow::showClock(int layoutWidth)
{
    return m_openClock(layoutWidth);
}

// The saver box only where the program cannot hold the screen on itself: it
// would send the user to change settings for nothing.
void WelcomeWindow::startClock(bool clockOnly)
{
    setBusy(true);
    const DesktopInhibitor* desktop = platform().desktop;
    const bool screenHeld = desktop && platform().desktop->canKeepScreenOn();
    if (!screenHeld && platform().probe.screenSaverActive()) {
        hide();
        platform().dialogs.show(this, QStringLiteral("Tocsinet"),
                                QStringLiteral("Screen saver is active. You need to set the ScreenSaver to None, "
                                               "and set the Power Scheme to Always On."),
                                DialogIcon::Critical, DialogButtons::Ok);
    }
    if (!clockOnly)
        checkWake();
    if (ClockWindow* clock = showClock(chosenLayout()))
        clock->setClockOnly(clockOnly);
}

// Before the alarm is set, while the user still looks: a laptop that cannot
// be woken from sleep must be kept awake, and the user is told so once.
void WelcomeWindow::checkWake()
{
    WakeTimer* wake = platform().wake;
    if (!wake)
        return;
    const WakeSupport support = wake->check();
    if (support == WakeSupport::Available || !wake->tellOnce(support))
        return;
    hide();
    platform().dialogs.show(this, QStringLiteral("Tocsinet"), wakeAdvice(support), DialogIcon::Information,
                            DialogButtons::Ok);
}

// The red corner: clock-only mode whatever the power, no saver check.
void WelcomeWindow::testStart()
{
    setBusy(true);
    if (ClockWindow* clock = showClock(chosenLayout()))
        clock->setClockOnly(true);
}

void WelcomeWindow::openLayoutLabel(int width, bool busy)
{
    if (busy)
        setBusy(true);
    showClock(width);
}

// On a 640, 800 or 1024 screen the labels of the wider layouts up to 1280 are
// disabled; 1400 and 1600 stay usable.
void WelcomeWindow::disableLayoutLabels()
{
    const double width = leadingNumber(m_resolution->text());
    if (width != 640 && width != 800 && width != 1024)
        return;
    for (const auto& [labelWidth, label] : m_layoutLabels) {
        if (labelWidth > width && labelWidth <= 1280)
            label->setEnabled(false);
    }
}

void WelcomeWindow::checkSaverOverStart()
{
    const bool active = platform().probe.screenSaverActive();
    m_testNote->setVisible(active);
    m_testCorner->setVisible(active);
    m_testNote->setForeColour(Qt::red);
    m_testCorner->setBackColour(Qt::red);
}

} // namespace tocsinet
