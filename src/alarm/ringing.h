#pragma once

#include <QDateTime>
#include <QObject>

namespace tocsinet {

class AlarmPanel;

// The once-a-second alarm check and the start of ringing; a key on the
// alarm player silences it.
class Ringing : public QObject {
    Q_OBJECT
public:
    explicit Ringing(AlarmPanel& panel);

    // Set Alarm started the check: an alarm time passed from now on counts.
    void checkFromNow();

    // The alarm player was given the sound since the panel opened.
    bool hasRung() const { return m_hasRung; }

    // How long after its time an alarm that a check missed still rings (a
    // late tick, a clock set forward, a resume from suspend).
    static constexpr qint64 kLatestRingMs = 60 * 60 * 1000;

private:
    void check();
    bool passedSinceLastCheck(const QDateTime& now) const;
    void ring();

    AlarmPanel& m_panel;
    QDateTime m_lastCheck;
    bool m_hasRung = false;
};

// What every ring does to the windows: the clock window maximised (also from
// minimised), the panel in front of it, the keyboard on the Snooze button.
void bringAlarmForward(AlarmPanel& panel);

} // namespace tocsinet
