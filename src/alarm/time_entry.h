#pragma once

#include <QObject>
#include <QTime>

namespace tocsinet {

class AlarmPanel;
class Ringing;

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
