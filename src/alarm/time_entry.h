#pragma once

#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

namespace tocsinet {

class AlarmPanel;
class Ringing;

// What Set Alarm's tests make of the typed text (its line breaks as CR LF).
enum class AlarmTextVerdict {
    TooShort, // 6 characters or fewer
    Refused,  // minutes no number, wrong ending, too long, minutes or hour too big
    Passed,
};
AlarmTextVerdict testAlarmText(const QString& typed);

// The time of day a text that passed the tests names ("5:15 am", " 5:15 am",
// "05:15 PM", "12:30 pm"; hours 0 to 12), or none for a text that passes
// the tests but is no time ("x5:15 am").
std::optional<QTime> alarmTimeOf(const QString& typed);

// The alarm-time box and Set Alarm: the typed text is tested, stored and, if
// it names a time, armed.
class TimeEntry : public QObject {
    Q_OBJECT
public:
    TimeEntry(AlarmPanel& panel, Ringing& ringing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clickTimeBox();
    void keyInTimeBox();
    void setAlarm();
    void refuse();
    void arm(const QTime& time);

    AlarmPanel& m_panel;
    Ringing& m_ringing;
};

} // namespace tocsinet
