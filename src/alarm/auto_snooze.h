#pragma once

#include <QObject>

namespace tocsinet {

struct AlarmLayout;
class Alarm;
class CheckBox;
class Form;
class Label;
class Shape;
class TextBox;

// The automatic snooze's controls: ticked before arming (`Snoozecheck`),
// the alarm snoozes itself a set number of seconds (`AutoSnoozetime`) after
// each ring starts. The seconds come with their frame (`AutoSnoozeFrame`)
// and caption (`AutoSnoozeText`).
class AutoSnooze : public QObject {
    Q_OBJECT
public:
    // `notice` tells whether the automatic snooze is on; `timeBox` takes
    // the keyboard back from the seconds.
    AutoSnooze(Form& panel, const AlarmLayout& layout, Alarm& alarm, Label& notice, QWidget& timeBox);

    bool isOn() const;
    CheckBox* check() const { return m_check; }
    TextBox* seconds() const { return m_seconds; }
    Shape* frame() const { return m_frame; }
    Label* caption() const { return m_caption; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkClicked();
    void focusTimeEntry();

    const AlarmLayout& m_layout;
    CheckBox* m_check;
    TextBox* m_seconds;
    Shape* m_frame;
    Label* m_caption;
    Label& m_notice;
    QWidget& m_timeBox;
};

} // namespace tocsinet
