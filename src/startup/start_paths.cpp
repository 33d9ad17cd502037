#include "startup/welcome_window.h"

#include "clock/clock_window.h"
#include "clock/layouts.h"
#include "ui/text_formats.h"

namespace tocsinet {

// The screen width is read back from restxt each time: an edited text changes
// the choice.
int WelcomeWindow::chosenLayout() const
{
    return layoutForWidth(leadingNumber(control<TextBox>("restxt")->text()));
}

ClockWindow* WelcomeWindow::showClock(int layoutWidth)
{
    return m_openClock(layoutWidth);
}

void WelcomeWindow::startClock(bool clockOnly)
{
    setBusy(true);
    if (platform().probe.screenSaverActive()) {
        hide();
        platform().dialogs.show(this, QStringLiteral("Tocsinet"),
                                QStringLiteral("Screen saver is active. You need to set the ScreenSaver to None, "
                                               "and set the Power Scheme to Always On."),
                                DialogIcon::Critical, DialogButtons::Ok);
    }
    if (ClockWindow* clock = showClock(chosenLayout()))
        clock->control<QWidget>("Picture44")->setVisible(clockOnly);
}

// The red corner: clock-only mode whatever the power, no saver check.
void WelcomeWindow::testStart()
{
    setBusy(true);
    if (ClockWindow* clock = showClock(chosenLayout()))
        clock->control<QWidget>("Picture44")->show();
}

void WelcomeWindow::openLayoutLabel(int width, bool busy)
{
    if (busy)
        setBusy(true);
    showClock(width);
}

void WelcomeWindow::disableLayoutLabels()
{
    const double width = leadingNumber(control<TextBox>("restxt")->text());
    QStringList disabled;
    if (width == 1024)
        disabled = {"Label1"};
    else if (width == 800)
        disabled = {"Label1", "Label5"};
    else if (width == 640)
        disabled = {"Label1", "Label5", "Label4"};
    for (const QString& name : disabled)
        control<QWidget>(name)->setEnabled(false);
}

void WelcomeWindow::checkSaverOverStart()
{
    const bool active = platform().probe.screenSaverActive();
    auto* note = control<TextArea>("Text7");
    auto* corner = control<Box>("TestStartButton");
    note->setVisible(active);
    corner->setVisible(active);
    note->setForeColour(Qt::red);
    corner->setBackColour(Qt::red);
}

} // namespace tocsinet
