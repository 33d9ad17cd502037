#pragma once

#include <QObject>

namespace tocsinet {

struct AlarmLayout;
class Alarm;
class CheckBox;
class Form;
class Label;
class TextBox;

// The automatic snooze's controls: ticked before arming (`Snoozecheck`),
// the alarm snoozes itself a set number of seconds (`AutoSnoozetime`) after
// each ring starts.
class AutoSnooze : public QObject {
    Q_OBJECT
public:
    AutoSnooze(Form& panel, const AlarmLayout& layout, Alarm& alarm);

    bool isOn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkClicked();
    void focusTimeEntry();

    const AlarmLayout& m_layout;
    CheckBox* m_check;    // Snoozecheck
    TextBox* m_seconds;   // AutoSnoozetime
    QWidget* m_frame;     // AutoSnoozeFrame
    Label* m_caption;     // AutoSnoozeText
    Label* m_notice;      // Label6
    QWidget* m_timeBox;   // Text2, which takes the keyboard back
};

} // namespace tocsinet
