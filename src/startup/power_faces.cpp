#include "startup/welcome_window.h"

#include "platform/timer.h"

namespace tocsinet {
namespace {

const char kBatteryWarning[] = "Laptop is on BATTERY POWER. Laptop needs to be on AC POWER for alarm to work properly!";

} // namespace

// On load the battery face warns but leaves both start buttons usable; an
// unknown status (255) shows neither face.
void WelcomeWindow::applyPowerOnLoad(const PowerStatus& status)
{
    if (status.acLineStatus == 0) {
        showBatteryFace(false);
        repaint();
    } else if (status.acLineStatus == 1) {
        showAcFace(false);
    }
}

// Every mouse move over the background reads the power status again.
void WelcomeWindow::applyPowerOnMouseMove()
{
    const PowerStatus status = platform().probe.powerStatus();
    if (status.acLineStatus == 0)
        showBatteryFace(true);
    else if (status.acLineStatus == 1)
        showAcFace(true);
}

void WelcomeWindow::showBatteryFace(bool disableStart)
{
    control<TextArea>("BatteryPower2")->setText(QString::fromLatin1(kBatteryWarning));
    control<TextArea>("BatteryPower")->setText(QStringLiteral("No AC Power Found"));
    auto* command1 = control<Button>("Command1");
    auto* command33 = control<Button>("Command33");
    if (disableStart) {
        command1->setText(QStringLiteral("Alarm might not sound if Laptop is on Battery power only"));
        setFontOf(command1, sans(10, true, true));
        command33->setText(QStringLiteral("Clock will Stop when Battery is Dead"));
        setFontOf(command33, sans(10, true, true));
    } else {
        command1->setText(QStringLiteral("Start Alarm Clock"));
        setFontOf(command1, sans(14, true, true));
    }
    auto* note = control<TextArea>("Text7");
    note->show();
    note->setForeColour(Qt::red);
    auto* corner = control<Box>("TestStartButton");
    corner->show();
    corner->setBackColour(Qt::red);
    control<QWidget>("Picture6")->show();
    control<QWidget>("Picture7")->hide();
    startBatteryBlinker();
    if (disableStart) {
        repaint();
        command1->setEnabled(false);
        command33->setEnabled(false);
    }
}

void WelcomeWindow::showAcFace(bool restoreStart)
{
    if (restoreStart)
        control<TextArea>("BatteryPower2")->setText(QString());
    control<TextArea>("BatteryPower")->setText(QStringLiteral("AC POWER"));
    if (restoreStart) {
        auto* command1 = control<Button>("Command1");
        command1->setText(QStringLiteral("Start Alarm Clock"));
        setFontOf(command1, sans(14, true, true));
        command1->setEnabled(true);
        auto* command33 = control<Button>("Command33");
        command33->setText(QStringLiteral("Start Clock Only"));
        setFontOf(command33, sans(14, true, true));
        command33->setEnabled(true);
        control<QWidget>("Text7")->hide();
        control<QWidget>("TestStartButton")->hide();
    }
    control<QWidget>("Picture6")->hide();
    control<QWidget>("Picture7")->show();
    stopBatteryBlinker();
}

void WelcomeWindow::startBatteryBlinker()
{
    control<Timer>("Battery1")->start();
}

void WelcomeWindow::stopBatteryBlinker()
{
    control<Timer>("Battery1")->stop();
    control<Timer>("Battery2")->stop();
    control<QWidget>("Picture8")->hide();
    control<QWidget>("Picture9")->hide();
}

// The two timers hand over to each other: batteries, crossed-out batteries.
void WelcomeWindow::batteryTick(bool first)
{
    control<Timer>("Battery1")->setEnabled(!first);
    control<Timer>("Battery2")->setEnabled(first);
    control<QWidget>("Picture8")->setVisible(!first);
    control<QWidget>("Picture9")->setVisible(first);
}

} // namespace tocsinet
