#pragma once

#include <QObject>
#include <QString>

namespace tocsinet {

class AlarmPanel;
class Ringing;

// One more, stopping at the largest 16-bit value instead of overflowing.
qint16 countUp(qint16 count);

// The Snooze button, the minute count of a snooze period and the ring at its
// end, and the snooze-minutes box with its input rules.
class Snooze : public QObject {
    Q_OBJECT
public:
    Snooze(AlarmPanel& panel, Ringing& ringing);

    // A key on the Snooze button: the sound goes quiet and the minute count
    // starts, keeping its rhythm if it runs.
    void silence();
    // The snooze itself: the "Snoozing" display and the sleeping animation.
    void snooze();

    qint16 minuteCount() const { return m_minuteCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 secondsLeft() const;
    void minuteTick();
    void ringAgain();
    void clickMinutes();
    void keyInMinutes();
    void minutesChanged(const QString& text);
    void minutesFocused();

    AlarmPanel& m_panel;
    Ringing& m_ringing;
    qint16 m_minuteCount = 0;
};

} // namespace tocsinet
