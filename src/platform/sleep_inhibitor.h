#pragma once

#include <QString>

#include <memory>

namespace tocsinet {

// A promise that the computer stays awake: while the object lives, the system
// does not go to sleep on idle. Destroying it lets the system sleep again.
class SleepHold {
public:
    virtual ~SleepHold() = default;
};

// Keeps the computer from sleeping on idle while an alarm waits or rings.
// Where the system offers no way to do so, a hold does nothing and nothing
// is reported.
class SleepInhibitor {
public:
    virtual ~SleepInhibitor() = default;
    // `why` is shown to the user by the system, e.g. "Alarm set for 05:15 AM".
    virtual std::unique_ptr<SleepHold> holdAwake(const QString& why) = 0;
    // Keeps a shut lid from suspending the machine while the hold lives:
    // taken only around a ring, never all night.
    virtual std::unique_ptr<SleepHold> holdLidOpen(const QString& why) = 0;
};

// systemd-logind's "sleep:idle" block inhibitor, taken over the system bus
// (or the bus at `busAddress`, for tests). The call does not wait for the
// answer: the lock's file descriptor is kept when it comes and closed when
// the hold goes.
class LogindSleepInhibitor final : public SleepInhibitor {
public:
    explicit LogindSleepInhibitor(QString busAddress = {});
    std::unique_ptr<SleepHold> holdAwake(const QString& why) override;
    // logind's "handle-lid-switch" block lock.
    std::unique_ptr<SleepHold> holdLidOpen(const QString& why) override;

private:
    QString m_busAddress;
};

} // namespace tocsinet
