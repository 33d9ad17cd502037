// The clock window's side of the alarm: the flash pair that makes the digits
// blink while the alarm rings, STOP / RESET ALARM, Restart Alarm, Restore
// Alarm and the sound-check box.

#include "clock/clock_window.h"

#include "platform/timer.h"
#include "platform/window_hints.h"
#include "ui/accessible.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWindow>

namespace tocsinet {
namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlack = 0x000000;

} // namespace

void ClockWindow::buildAlarmSignals()
{
    // Each flash timer hands over to the other: 200 ms dark, 200 ms red.
    Timer* flash1 = m_flash1 = addTimer("Flash1", 200, false);
    Timer* flash2 = m_flash2 = addTimer("Flash2", 200, false);
    flash1->setDisplayOnly(this);
    flash2->setDisplayOnly(this);
    connect(flash1, &Timer::tick, this, [this, flash1, flash2] {
        flash2->start();
        flash1->stop();
        setDigitColour(QColor::fromRgb(kBlack));
    });
    connect(flash2, &Timer::tick, this, [this, flash1, flash2] {
        flash1->start();
        flash2->stop();
        setDigitColour(QColor::fromRgb(kRed));
    });

    m_stopAlarm = require<Button>(QStringLiteral("StopAlarm"));
    m_soundChecks = require<CheckBox>(QStringLiteral("Silence1"));
    connect(m_stopAlarm, &Button::clicked, this, &ClockWindow::stopAndResetAlarm);
    connect(m_restartAlarm, &Button::clicked, this, &ClockWindow::restartAlarm);
    connect(require<Button>(QStringLiteral("ShowAlarm")), &Button::clicked, this, &ClockWindow::restoreAlarm);
    // Every layout's sound-check box brings the panel forward, as the 1024
    // one does: a click on it is a click on the alarm's controls.
    connect(m_soundChecks, &CheckBox::clicked, this, [this] { showPanelInFront(); });
}

void ClockWindow::follow(Alarm& alarm)
{
    m_alarm = &alarm;
    connect(&alarm, &Alarm::armed, this, &ClockWindow::colourCover);
    connect(&alarm, &Alarm::rang, this, [this] {
        startFlashing();
        setCoverShown(false);
        markBrightness(Brightness::Bright);
    });
    connect(&alarm, &Alarm::snoozed, this, [this] {
        stopFlashing();
        setDigitColour(QColor::fromRgb(kRed));
    });
}

void ClockWindow::startFlashing()
{
    m_flash1->start();
}

void ClockWindow::stopFlashing()
{
    m_flash1->stop();
    m_flash2->stop();
}

bool ClockWindow::wantsSoundChecks() const
{
    return m_soundChecks->isChecked();
}

void ClockWindow::pressStop()
{
    m_stopAlarm->click();
}

// Ends the alarm whatever it is doing: closing the panel silences its
// players and stops its timers; a fresh panel waits hidden.
void ClockWindow::stopAndResetAlarm()
{
    setBusy(true);
    closePanel();
    activateWindow();
    setFocus();
    m_restartAlarm->setEnabled(true);
    m_soundChecks->setEnabled(true);
    stopFlashing();
    setDigitColour(QColor::fromRgb(kRed));
    // A fresh panel waits hidden, its pictures hidden.
    panel();
    colourCover();
    setCoverShown(true);
    FontSpec font = m_layout.coverStartFont;
    font.points = m_layout.coverStopPoints;
    setFontOf(m_coverStartText, font);
    m_coverStartText->setText(QStringLiteral("Start"));
    markBrightness(Brightness::Bright);
    m_timeText->setForeColour(QColor::fromRgb(kRed));
    setBusy(false);
}

void ClockWindow::restartAlarm()
{
    setBusy(true);
    closePanel();
    showPanelInFront();
    m_soundChecks->setEnabled(false);
    if (!m_layout.restartKeepsSetalarm)
        m_restartAlarm->setEnabled(false);
    setBusy(false);
}

// A minimised panel comes back; a hidden one stays hidden.
void ClockWindow::restoreAlarm()
{
    Form& alarmPanel = panel();
    alarmPanel.setWindowState(Qt::WindowNoState);
    if (alarmPanel.isVisible())
        showPanelInFront();
}

// The panel stands over the clock until a click on the clock brings the
// clock forward again.
void ClockWindow::showPanelInFront(Activation activation)
{
    Form& alarmPanel = panel();
    alarmPanel.show();
    standOver(&alarmPanel, this);
    if (!alarmPanel.isWindow()) {
        alarmPanel.raise();
        m_panelInsideBehind = false;
        setSeenByScreenReaders(&alarmPanel, true);
    }
    if (activation == Activation::Ask) {
        alarmPanel.raise();
        alarmPanel.activateWindow();
    }
}

// A click anywhere on the clock, its controls included, brings it in front
// of its panel, as a click on a window does; what the click then does may
// bring the panel forward again. A click on a panel made inside the clock
// is the panel's.
bool ClockWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == windowHandle() && m_panel) {
        const QWidget* at = childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (m_panel->isWindow() || !m_panel->isAncestorOf(at)) {
            standOver(m_panel, nullptr);
            putPanelInsideBehind();
            raise();
        }
    }
    return Form::eventFilter(watched, event);
}

void ClockWindow::putPanelInsideBehind()
{
    if (!m_panel || m_panel->isWindow())
        return;
    m_panel->stackUnder(stage());
    m_panelInsideBehind = true;
    setSeenByScreenReaders(m_panel, false);
    if (m_panel->isAncestorOf(focusWidget()))
        setFocus();
}

bool ClockWindow::focusNextPrevChild(bool next)
{
    if (!Form::focusNextPrevChild(next))
        return false;
    // At most once round the whole chain, should nothing else take the focus.
    for (int step = 0; step < 1000 && m_panelInsideBehind && m_panel && m_panel->isAncestorOf(focusWidget()); ++step)
        Form::focusNextPrevChild(next);
    return true;
}

} // namespace tocsinet
