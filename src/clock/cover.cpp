// The alarm cover: the large dark red name over the place of the alarm panel,
// with the Start text that brings the panel forward.

#include "clock/clock_window.h"

namespace tocsinet {

void ClockWindow::wireCover()
{
    connect(m_coverStartText, &TextArea::clicked, this, &ClockWindow::coverStart);
    connect(require<Button>(QStringLiteral("Alarmcoverbtn")), &Button::clicked, this, &ClockWindow::coverAlarmSetup);
    // A click on the large name does nothing.
}

// The Start text, pressed from the keyboard, hides with the focus: it hands
// it on to no control (the power readout's hover box would show the readout).
void ClockWindow::setCoverShown(bool shown)
{
    for (QWidget* part : std::initializer_list<QWidget*>{m_coverName, m_coverOval, m_coverStart, m_coverStartText}) {
        if (shown)
            part->show();
        else
            hideQuietly(part);
    }
}

void ClockWindow::colourCover()
{
    const QColor dark = QColor::fromRgb(kCoverColour);
    m_coverName->setForeColour(dark);
    m_coverOval->setBorder(dark, twips().px(6 * kTwipsPerPixel));
    m_coverStart->setFillColour(dark);
    m_coverStartText->setColours(Qt::black, dark);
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
    putPanelInsideBehind();
    raise();
    activateWindow();
    if (!m_alarm || !m_alarm->isActive())
        return;
    FontSpec font = m_layout.coverStartFont;
    font.points = m_layout.coverReminderPoints;
    setFontOf(m_coverStartText, font);
    m_coverStartText->setText(QString::fromLatin1(m_layout.coverReminderText));
}

} // namespace tocsinet
