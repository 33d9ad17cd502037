#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

namespace tocsinet {

struct Platform;
class Timer;

// What the alarm is, apart from how it looks: its phase, the time of day it
// is armed for, its sound, the snooze minutes and the automatic snooze, and
// the operations a user can cause. It keeps the once-a-second alarm check
// (`Timer2`), the minute count of a snooze period (`OneMintmr`) and the
// second count of the automatic snooze (`Timer15`) on the platform's timers,
// named so that findChild finds them under the panel that owns the alarm.
//
// The panel's features tell it what the user typed and pressed; the panel,
// the clock window and the night watch follow its signals. Every signal is
// emitted after the state it tells of is in place.
class Alarm : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString sound READ sound WRITE setSound NOTIFY soundChanged)
    Q_PROPERTY(qint16 snoozeMinutes READ snoozeMinutes WRITE setSnoozeMinutes)
    Q_PROPERTY(bool autoSnooze READ autoSnooze WRITE setAutoSnooze)
    Q_PROPERTY(qint16 autoSnoozeSeconds READ autoSnoozeSeconds WRITE setAutoSnoozeSeconds)
    Q_PROPERTY(bool silenced READ isSilenced NOTIFY silencedChanged)
    Q_PROPERTY(bool armingConfirmed READ armingConfirmed WRITE setArmingConfirmed)
public:
    // Without a sound nothing can be armed; armed, it waits for its time;
    // it rings until snoozed, and a snooze ends in a ring.
    enum class Phase { NoSound, SoundChosen, Armed, Ringing, Snoozed };
    Q_ENUM(Phase)
    // The first ring of an arming, or a ring at the end of a snooze period.
    enum class Ring { First, Again };
    Q_ENUM(Ring)

    explicit Alarm(Platform& platform, QObject* parent = nullptr);

    Phase phase() const { return m_phase; }
    // Armed, ringing or snoozed: the machine has an alarm to keep.
    bool isActive() const { return m_phase >= Phase::Armed; }
    // The time of day of the last arming (seconds zero); none before it.
    std::optional<QTime> time() const { return m_time; }
    // The chosen sound: a full path, a bare file name, or empty for none.
    QString sound() const { return m_sound; }
    void setSound(const QString& sound);
    // Read whenever a minute of a snooze period ends: a changed number
    // counts from the next minute on. 0 or below never ends a snooze.
    qint16 snoozeMinutes() const { return m_snoozeMinutes; }
    void setSnoozeMinutes(qint16 minutes) { m_snoozeMinutes = minutes; }
    // Whether each ring snoozes by itself after the automatic-snooze
    // seconds (read on every second of the count; 0 or below never fires).
    bool autoSnooze() const { return m_autoSnooze; }
    void setAutoSnooze(bool on) { m_autoSnooze = on; }
    qint16 autoSnoozeSeconds() const { return m_autoSnoozeSeconds; }
    void setAutoSnoozeSeconds(qint16 seconds) { m_autoSnoozeSeconds = seconds; }
    // The alarm's sound is kept quiet: snoozed, or silenced by a key.
    bool isSilenced() const { return m_silenced; }
    // The arming's confirmation sound is the last sound the test player was
    // given: a brightness chosen on the clock then brings the panel forward.
    bool armingConfirmed() const { return m_armingConfirmed; }
    void setArmingConfirmed(bool confirmed) { m_armingConfirmed = confirmed; }
    // When the first ring since the last arming came; invalid before it.
    QDateTime firstRing() const { return m_firstRing; }
    // While snoozed, when the next ring comes (the minute under way counted
    // whole, so it errs late by less than a minute); invalid when it never
    // comes.
    QDateTime snoozeEnd() const { return m_snoozeEnd; }

    // Set Alarm with a time and a chosen sound: the check looks for that
    // time from now on. Arming again (WAKE UP!, Snoozing) arms anew while
    // the ring, its sound and the snooze count go on.
    void arm(const QTime& time);
    // Back to the choice of a sound: no more checks until the next arming.
    void cancel();
    // A key on the Snooze button or the alarm player: the sound goes quiet
    // and the minute count starts, keeping its rhythm if it runs.
    void silence();
    // The Snooze button: silenced, and snoozed until the minutes have passed.
    void snooze();

    // The live time stands at `shown` (Set Alarm pressed again within the
    // alarm's own second): the next check compares the alarm with it, and
    // rings if it shows the alarm time.
    void holdLiveTime(const QString& shown);
    // The live time goes on from the current second.
    void resumeLiveTime();

    // How long after its time an alarm that a check missed still rings (a
    // late tick, a clock set forward, a resume from suspend).
    static constexpr qint64 kLatestRingMs = 60 * 60 * 1000;

signals:
    void phaseChanged(Phase phase);
    void soundChanged(const QString& sound);
    void silencedChanged(bool silenced);
    // Set Alarm armed this time of day.
    void armed(const QTime& time);
    // It rings: the first time, or again after a snooze.
    void rang(Ring ring);
    // Snoozed; rings again in about this many seconds (-1: never).
    void snoozed(qint64 secondsLeft);
    // The automatic snooze is about to press Snooze.
    void autoSnoozing();
    // The live time is to go on ticking (it may have been held).
    void liveTimeResumed();

private:
    void setPhase(Phase phase);
    void setSilenced(bool silenced);
    void ring(Ring ring);
    void check();
    bool dueAt(const QDateTime& now) const;
    bool passedSinceLastCheck(const QDateTime& now) const;
    qint64 secondsLeft() const;
    void minuteTick();
    void secondTick();

    Platform& m_platform;
    Phase m_phase = Phase::NoSound;
    std::optional<QTime> m_time;
    QString m_sound;
    qint16 m_snoozeMinutes = 0;
    bool m_autoSnooze = false;
    qint16 m_autoSnoozeSeconds = 0;
    bool m_silenced = false;
    bool m_armingConfirmed = false;
    QDateTime m_firstRing;
    QDateTime m_snoozeEnd;
    std::optional<QString> m_heldLiveTime;
    QDateTime m_lastCheck;
    qint16 m_minuteCount = 0;
    qint16 m_secondCount = 0;
    Timer* m_check;  // Timer2
    Timer* m_minute; // OneMintmr
    Timer* m_second; // Timer15
};

} // namespace tocsinet
