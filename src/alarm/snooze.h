#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

class Button;
class Form;
class MediaPlayer;
class TextBox;
class Timer;

// The Snooze button (`Command1`), the minute count of a snooze period
// (`OneMintmr`) and the snooze-minutes box (`Text1`) with its input rules.
class Snooze : public QObject {
    Q_OBJECT
public:
    Snooze(Form& panel, MediaPlayer& alarm);

    // A key on the Snooze button or the alarm player: the sound goes quiet
    // and the minute count starts, keeping its rhythm if it runs.
    void silence();
    // The Snooze button's press: silence, then the snooze itself.
    void snooze();

    qint16 minuteCount() const { return m_minuteCount; }

signals:
    // Snoozed; the next ring comes in about this many seconds (-1: never).
    void snoozed(qint64 secondsLeft);
    // The snooze minutes have passed: the alarm rings again.
    void snoozeEnded();
    // A click emptied the minutes box; a key was typed into it.
    void minutesClicked();
    void minutesKeyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 secondsLeft() const;
    void minuteTick();
    void minutesChanged(const QString& text);
    void minutesFocused();

    Form& m_panel;
    MediaPlayer& m_alarm;
    Timer* m_minute;        // OneMintmr
    TextBox* m_minutes;     // Text1
    Timer* m_timeBlinkA;    // Timer9, Timer10: the alarm-time box's blinker
    Timer* m_timeBlinkB;
    Timer* m_minutesBlinkA; // Timer16, Timer17: the hand pointing at the minutes
    Timer* m_minutesBlinkB;
    QWidget* m_timeHandA;   // Lefthand1, Lefthand2
    QWidget* m_timeHandB;
    qint16 m_minuteCount = 0;
};

} // namespace tocsinet
