#include "alarm/time_entry.h"

#include "alarm/colours.h"
#include "alarm/layouts.h"
#include "alarm/texts.h"
#include "platform/timer.h"
#include "ui/form.h"

#include <QKeyEvent>

namespace tocsinet {

TimeEntry::TimeEntry(Form& panel, const AlarmLayout& layout)
    : QObject(&panel), m_panel(panel), m_layout(layout), m_box(panel.require<TextArea>(QStringLiteral("Text2"))),
      m_blinkA(panel.require<Timer>(QStringLiteral("Timer9"))), m_blinkB(panel.require<Timer>(QStringLiteral("Timer10"))),
      m_handA(panel.require(QStringLiteral("Lefthand1"))), m_handB(panel.require(QStringLiteral("Lefthand2")))
{
    if (layout.behaviour.hasHandLeftTop) {
        m_topHandA = panel.require(QStringLiteral("Handlefttop1"));
        m_topHandB = panel.require(QStringLiteral("Handlefttop2"));
    }
    connect(m_box, &TextArea::clicked, this, &TimeEntry::clickBox);
    m_box->installEventFilter(this);
    // A screen reader writes into the box without keys: its text counts as
    // typed.
    connect(m_box, &TextArea::edited, this, &TimeEntry::keyInBox);
}

QString TimeEntry::typed() const
{
    QString typed = m_box->text();
    typed.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return typed;
}

void TimeEntry::refuse()
{
    m_panel.platform().dialogs.show(&m_panel, QString::fromLatin1(texts::kAlarmClock),
                                    QString::fromLatin1(m_layout.invalidTimeMessage), DialogIcon::Information,
                                    DialogButtons::Ok);
    m_box->setFocus();
    m_box->setText(QString());
}

// The box's blinker stops once the user is at the box.
void TimeEntry::stopBlinking()
{
    m_blinkA->setEnabled(false);
    m_blinkB->setEnabled(false);
}

// Every click empties the box, also one made to correct a typed time.
void TimeEntry::clickBox()
{
    m_box->setText(QString());
    emit boxClicked();
    stopBlinking();
    m_box->setColours(m_box->foreColour(), Qt::black);
    m_panel.setFontOf(m_box, sans(m_layout.text2EntryPoints, true));
    m_handA->hide();
    m_handB->hide();
    if (m_topHandA) {
        m_topHandA->hide();
        m_topHandB->hide();
    }
}

// Every key reaches the box unchanged; Enter adds a line break, which Set
// Alarm then refuses.
void TimeEntry::keyInBox()
{
    emit keyTyped();
    m_panel.setFontOf(m_box, sans(14, true));
    m_box->setColours(QColor::fromRgb(kRed), Qt::black);
    stopBlinking();
    m_handA->hide();
    m_handB->hide();
}

bool TimeEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty())
        keyInBox();
    return QObject::eventFilter(watched, event);
}

} // namespace tocsinet
