/*
 * Controls the alarm-time text area. The constructor fetches the box, its two blink timers and the
 * hands beside it (and those above it only where the layout has them), then routes clicks, key
 * presses and keyless edits into clickBox and keyInBox, which emit boxClicked and keyTyped. The
 * await and hold methods reset the box's text, colours, font and enabled state as the panel moves
 * between choosing a sound, entering a time and entering snooze minutes; awaitTime starts the
 * blinker, and the others stop it.
 */
#include "alarm/time_entry.h"

#include "alarm/colours.h"
#include "alarm/layouts.h"
#include "alarm/names.h"
#include "alarm/texts.h"
#include "platform/timer.h"
#include "ui/form.h"

#include <QKeyEvent>

namespace tocsinet {

namespace names = panel_names;

TimeEntry::TimeEntry(Form& panel, const AlarmLayout& layout)
    : QObject(&panel), m_panel(panel), m_layout(layout), m_box(panel.require<TextArea>(names::kTimeBox)),
      m_blink{panel.require<Timer>(names::kTimeBlink[0]), panel.require<Timer>(names::kTimeBlink[1])},
      m_hands{panel.require(names::kTimeHands[0]), panel.require(names::kTimeHands[1])}
{
    // Otherwise m_topHands keeps its value-initialised entries.
    if (layout.behaviour.hasHandLeftTop)
        m_topHands = {panel.require(names::kTopHands[0]), panel.require(names::kTopHands[1])};
    connect(m_box, &TextArea::clicked, this, &TimeEntry::clickBox);
    m_box->installEventFilter(this);
    // A screen reader writes into the box without keys: its text counts as
    // typed.
    connect(m_box, &TextArea::edited, this, &TimeEntry::keyInBox);
}

QString TimeEntry::typed() const
{
    QString typed = m_box->text();
    // Example: "07:30\n" comes back as "07:30\r\n".
    typed.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return typed;
}

void TimeEntry::refuse()
{
    m_panel.platform().dialogs.show(&m_panel, QString::fromLatin1(texts::kAlarmClock),
                                    QString::fromLatin1(m_layout.invalidTimeMessage), DialogIcon::Information,
                                    DialogButtons::Ok);
    // Focus returns to the box after the message box closes, then the refused text is cleared for
    // a new try.
    m_box->setFocus();
    m_box->setText(QString());
}

void TimeEntry::startBlinking()
{
    // Stopping the first timer and starting only the second fixes which phase the blink begins in,
    // whichever timer ran before.
    m_blink[0]->stop();
    m_blink[1]->start();
}

void TimeEntry::runBlinker(bool run)
{
    runAll(m_blink, run);
}

void TimeEntry::hideHands()
{
    showAll(m_hands, false);
}

void TimeEntry::hideTopHands()
{
    showAll(m_topHands, false);
}

void TimeEntry::awaitTime(const QString& prompt)
{
    m_box->setEnabled(true);
    m_box->setText(prompt);
    m_box->setColours(m_box->foreColour(), Qt::black);
    // The blinker, dark grey first.
    startBlinking();
}

void TimeEntry::holdStill()
{
    stopBlinking();
    m_box->setColours(m_box->foreColour(), Qt::black);
}

void TimeEntry::awaitMinutes()
{
    m_box->setEnabled(false);
    m_box->setColours(m_box->foreColour(), Qt::black);
    m_panel.setFontOf(m_box, sans(14, true));
    m_box->setText(QString());
    stopBlinking();
}

void TimeEntry::takeKeys()
{
    m_box->setEnabled(true);
    m_box->setFocus();
    holdStill();
}

void TimeEntry::awaitSound(bool plain)
{
    m_box->clear();
    m_box->setEnabled(false);
    m_box->setText(QString::fromLatin1(texts::kTimePrompt));
    if (plain) {
        m_box->setForeColour(Qt::white);
        m_panel.setFontOf(m_box, sans(8));
    }
    stopBlinking();
}

// Every click empties the box, also one made to correct a typed time.
void TimeEntry::clickBox()
{
    m_box->setText(QString());
    emit boxClicked();
    stopBlinking();
    m_box->setColours(m_box->foreColour(), Qt::black);
    // Unlike a key, which always sets 14 point bold, the click's size comes from the layout.
    m_panel.setFontOf(m_box, sans(m_layout.text2EntryPoints, true));
    hideHands();
    hideTopHands();
}

// Every key reaches the box unchanged; Enter adds a line break, which Set
// Alarm then refuses.
void TimeEntry::keyInBox()
{
    emit keyTyped();
    m_panel.setFontOf(m_box, sans(14, true));
    m_box->setColours(QColor::fromRgb(kRed), Qt::black);
    stopBlinking();
    hideHands();
}

bool TimeEntry::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses that produce text count, so Shift, arrows and other keys without text leave the
    // box's look alone.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        keyInBox();
    // The base filter lets the key through, so the box still receives it unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
