#pragma once

#include <QObject>

namespace tocsinet {

struct AlarmLayout;
class CheckBox;
class Form;
class Label;
class TextBox;
class Timer;

// The automatic snooze: ticked before arming (`Snoozecheck`), it snoozes
// the alarm by itself a set number of seconds (`AutoSnoozetime`) after each
// ring starts.
class AutoSnooze : public QObject {
    Q_OBJECT
public:
    AutoSnooze(Form& panel, const AlarmLayout& layout);

    bool isOn() const;
    // A ring started: while ticked, the seconds count from now.
    void ringStarted();

    qint16 secondCount() const { return m_secondCount; }

signals:
    // The seconds are reached: the alarm is to be snoozed.
    void due();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkClicked();
    void focusTimeEntry();
    void secondTick();

    const AlarmLayout& m_layout;
    CheckBox* m_check;    // Snoozecheck
    TextBox* m_seconds;   // AutoSnoozetime
    QWidget* m_frame;     // AutoSnoozeFrame
    Label* m_caption;     // AutoSnoozeText
    Label* m_notice;      // Label6
    Timer* m_count;       // Timer15
    QWidget* m_timeBox;   // Text2, which takes the keyboard back
    qint16 m_secondCount = 0;
};

} // namespace tocsinet
