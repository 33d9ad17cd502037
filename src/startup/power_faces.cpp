/*
 * Switches the welcome window between a battery face and an AC face by the power status's
 * acLineStatus. On load the start buttons stay usable. On every mouse move over the background the
 * battery face disables both start buttons and the AC face restores them. The battery face starts
 * a two-timer blink of the battery pictures, which the AC face stops.
 */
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
    // 0 means on battery, 1 on AC.
    if (status.acLineStatus == 0) {
        showBatteryFace(false);
        // repaint() paints at once rather than waiting for the event loop.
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
    m_batteryWarning->setText(QString::fromLatin1(kBatteryWarning));
    m_powerText->setText(QStringLiteral("No AC Power Found"));
    if (disableStart) {
        m_startAlarm->setText(QStringLiteral("Alarm might not sound if Laptop is on Battery power only"));
        setFontOf(m_startAlarm, sans(10, true, true));
        m_startClockOnly->setText(QStringLiteral("Clock will Stop when Battery is Dead"));
        setFontOf(m_startClockOnly, sans(10, true, true));
    } else {
        m_startAlarm->setText(QStringLiteral("Start Alarm Clock"));
        setFontOf(m_startAlarm, sans(14, true, true));
    }
    m_testNote->show();
    m_testNote->setForeColour(Qt::red);
    m_testCorner->show();
    m_testCorner->setBackColour(Qt::red);
    m_socketUnplugged->show();
    m_socketPlugged->hide();
    startBatteryBlinker();
    if (disableStart) {
        repaint();
        m_startAlarm->setEnabled(false);
        m_startClockOnly->setEnabled(false);
    }
}

void WelcomeWindow::showAcFace(bool restoreStart)
{
    // On load the warning text, the test note and the red corner are left as they are.
    if (restoreStart)
        m_batteryWarning->setText(QString());
    m_powerText->setText(QStringLiteral("AC POWER"));
    if (restoreStart) {
        m_startAlarm->setText(QStringLiteral("Start Alarm Clock"));
        setFontOf(m_startAlarm, sans(14, true, true));
        m_startAlarm->setEnabled(true);
        m_startClockOnly->setText(QStringLiteral("Start Clock Only"));
        setFontOf(m_startClockOnly, sans(14, true, true));
        m_startClockOnly->setEnabled(true);
        m_testNote->hide();
        m_testCorner->hide();
    }
    m_socketUnplugged->hide();
    m_socketPlugged->show();
    stopBatteryBlinker();
}

void WelcomeWindow::startBatteryBlinker()
{
    // Only the first timer is started; batteryTick then hands each tick on to the other.
    m_batteryBlink1->start();
}

void WelcomeWindow::stopBatteryBlinker()
{
    m_batteryBlink1->stop();
    m_batteryBlink2->stop();
    m_batteriesCrossed->hide();
    m_batteries->hide();
}

// The two timers hand over to each other: batteries, crossed-out batteries.
void WelcomeWindow::batteryTick(bool first)
{
    // A tick of the first timer disables it, enables the second and shows the plain batteries; the
    // second timer's tick does the reverse and shows the crossed ones.
    m_batteryBlink1->setEnabled(!first);
    m_batteryBlink2->setEnabled(first);
    m_batteriesCrossed->setVisible(!first);
    m_batteries->setVisible(first);
}

} // namespace tocsinet
