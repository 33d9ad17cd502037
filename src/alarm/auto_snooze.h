#pragma once

#include <QObject>

namespace tocsinet {

class AlarmPanel;
class Snooze;

// The automatic snooze: ticked before arming, it snoozes the alarm by itself
// a set number of seconds after each ring starts.
class AutoSnooze : public QObject {
    Q_OBJECT
public:
    AutoSnooze(AlarmPanel& panel, Snooze& snooze);

    qint16 secondCount() const { return m_secondCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkClicked();
    void focusTimeEntry();
    void secondTick();

    AlarmPanel& m_panel;
    Snooze& m_snooze;
    qint16 m_secondCount = 0;
};

} // namespace tocsinet
