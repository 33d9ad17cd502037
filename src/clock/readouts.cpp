#include "clock/clock_window.h"
#include "ui/text_formats.h"

#include <QCoreApplication>

namespace tocsinet {

// Formatted only when the date is new: once a day, or after the clock was
// set to another date.
void ClockWindow::showDate()
{
    const QDate today = platform().clock.now().date();
    if (today == m_dateShown)
        return;
    m_dateShown = today;
    m_dateLine->setText(dateLineText(today));
}

// The readout shows the status read now; its colour tells what the previous
// reading said (red: on battery).
void ClockWindow::readPower()
{
    m_power = platform().probe.powerStatus();
    m_batteryPercent->setText(percentText(m_power.batteryLifePercent / 100.0));
    TextBox* line = m_acLine;
    switch (m_power.acLineStatus) {
    case 0:
        line->setText(QStringLiteral("BATTERY POWER"));
        break;
    case 1:
        line->setText(QStringLiteral("AC POWER"));
        break;
    case 255:
        line->setText(QStringLiteral("UNKNOWN AC POWER"));
        break;
    default:
        break;
    }
}

void ClockWindow::colourPowerReadout()
{
    const QColor colour = m_power.acLineStatus == 0 ? QColor(0xFF, 0, 0) : QColor(Qt::white);
    for (TextBox* box : m_readout)
        box->setForeColour(colour);
}

// Every 4 seconds, mostly on a readout already hidden: a box already black
// costs nothing.
void ClockWindow::hidePowerReadout()
{
    for (TextBox* box : m_readout) {
        if (box->foreColour() != Qt::black)
            box->setForeColour(Qt::black);
    }
}

// "EXIT" ends the program at once: nothing is asked.
void ClockWindow::exitProgram()
{
    QCoreApplication::exit(0);
}

void ClockWindow::minimizeAll()
{
    setBusy(true);
    if (m_welcome)
        m_welcome->close();
    setWindowState(windowState() | Qt::WindowMinimized);
    panel().setWindowState(panel().windowState() | Qt::WindowMinimized);
    setBusy(false);
}

} // namespace tocsinet
