#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace tocsinet {

class Alarm;
class Button;
class Form;
class TextBox;
class TimeEntry;
class Timer;

// The Snooze button (`Command1`) and the snooze-minutes box (`Text1`) with
// its input rules and the hands under it (`handdown1`, `handdown2`, blinked
// by `Timer16`, `Timer17`): the button snoozes the alarm (any key on it
// silences it first), and the box gives the alarm its snooze minutes. The
// alarm-time box's blinker and hands are the time entry's, asked for here.
class Snooze : public QObject {
    Q_OBJECT
public:
    Snooze(Form& panel, Alarm& alarm, TimeEntry& timeEntry);

    Button* button() const { return m_button; }
    TextBox* minutes() const { return m_minutes; }
    // The hands under the minutes stop pointing at them.
    void stopPointing();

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
    TimeEntry& m_timeEntry;
    Button* m_button;
    TextBox* m_minutes;
    std::array<Timer*, 2> m_minutesBlink;
    std::array<QWidget*, 2> m_minutesHands;
};

} // namespace tocsinet
