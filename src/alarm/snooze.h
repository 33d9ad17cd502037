#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

class Alarm;
class Form;
class TextBox;
class Timer;

// The Snooze button (`Command1`) and the snooze-minutes box (`Text1`) with
// its input rules: the button snoozes the alarm (any key on it silences it
// first), and the box gives the alarm its snooze minutes.
class Snooze : public QObject {
    Q_OBJECT
public:
    Snooze(Form& panel, Alarm& alarm);

signals:
    // A click emptied the minutes box; a key was typed into it.
    void minutesClicked();
    void minutesKeyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void minutesChanged(const QString& text);
    void minutesFocused();

    Form& m_panel;
    TextBox* m_minutes;     // Text1
    Timer* m_timeBlinkA;    // Timer9, Timer10: the alarm-time box's blinker
    Timer* m_timeBlinkB;
    Timer* m_minutesBlinkA; // Timer16, Timer17: the hand pointing at the minutes
    Timer* m_minutesBlinkB;
    QWidget* m_timeHandA;   // Lefthand1, Lefthand2
    QWidget* m_timeHandB;
};

} // namespace tocsinet
