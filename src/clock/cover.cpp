// The alarm cover: the large dark red name over the place of the alarm panel,
// with the Start text that brings the panel forward.

#include "clock/clock_window.h"

namespace tocsinet {
namespace {

const char* const kCoverControls[] = {"Alarmcover", "Alarmcovershape", "Alarmcoverstart", "Alarmcoverstarttext"};

} // namespace

void ClockWindow::wireCover()
{
    connect(control<TextArea>("Alarmcoverstarttext"), &TextArea::clicked, this, &ClockWindow::coverStart);
    connect(control<Button>("Alarmcoverbtn"), &Button::clicked, this, &ClockWindow::coverAlarmSetup);
    // A click on the large name does nothing.
}

void ClockWindow::setCoverShown(bool shown)
{
    for (const char* name : kCoverControls)
        control<QWidget>(QString::fromLatin1(name))->setVisible(shown);
}

void ClockWindow::colourCover()
{
    const QColor dark = QColor::fromRgb(kCoverColour);
    control<TextBox>("Alarmcover")->setForeColour(dark);
    auto* oval = control<Shape>("Alarmcovershape");
    oval->setBorder(dark, twips().px(6 * kTwipsPerPixel));
    auto* start = control<Shape>("Alarmcoverstart");
    start->setFillColour(dark);
    control<TextArea>("Alarmcoverstarttext")->setColours(Qt::black, dark);
}

void ClockWindow::alarmArmed()
{
    m_alarmArmed = true;
    colourCover();
}

void ClockWindow::alarmDisarmed()
{
    m_alarmArmed = false;
}

// Whatever the Start text reads (the armed reminder too), it opens the panel.
void ClockWindow::coverStart()
{
    setCoverShown(false);
    showPanelInFront();
}

void ClockWindow::coverAlarmSetup()
{
    setCoverShown(true);
    raise();
    activateWindow();
    if (!m_alarmArmed)
        return;
    auto* start = control<TextArea>("Alarmcoverstarttext");
    FontSpec font = m_layout.coverStartFont;
    font.points = m_layout.coverReminderPoints;
    setFontOf(start, font);
    start->setText(QString::fromLatin1(m_layout.coverReminderText));
}

} // namespace tocsinet
