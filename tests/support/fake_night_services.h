#pragma once

#include "platform/alarm_notifier.h"
#include "platform/desktop_inhibitor.h"
#include "platform/sleep_inhibitor.h"
#include "platform/wake_timer.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tocsinet::test {

// Records the holds taken and how many are still held.
class FakeSleepInhibitor final : public SleepInhibitor {
public:
    QStringList reasons;
    int held = 0;
    int lidHeld = 0;

    std::unique_ptr<SleepHold> holdAwake(const QString& why) override
    {
        reasons << why;
        return std::make_unique<Hold>(held);
    }
    std::unique_ptr<SleepHold> holdLidOpen(const QString&) override { return std::make_unique<Hold>(lidHeld); }

private:
    struct Hold final : SleepHold {
        explicit Hold(int& count) : count(count) { ++count; }
        ~Hold() override { --count; }
        int& count;
    };
};

// A desktop whose inhibitors record what is asked of them.
class FakeDesktopInhibitor final : public DesktopInhibitor {
public:
    InhibitRequest held;
    QList<InhibitRequest> requests; // every request, as the real one takes each anew
    bool keepsScreenOn = true;

    void request(const InhibitRequest& what) override
    {
        held = what;
        requests << what;
    }
    bool canKeepScreenOn() override { return keepsScreenOn; }
    QString holder() const override { return held.screenOn || held.noSuspend ? QStringLiteral("fake") : QString(); }
};

// A wake timer that remembers the time left it was last given.
class FakeWakeTimer final : public WakeTimer {
public:
    std::optional<qint64> armedSecs; // none while cancelled
    QList<qint64> wakes;             // every wakeIn, in order
    WakeSupport support = WakeSupport::Available;
    int checks = 0;

    void wakeIn(qint64 seconds) override
    {
        wakes << seconds;
        armedSecs = seconds;
    }
    void cancel() override { armedSecs.reset(); }
    WakeSupport check() override
    {
        ++checks;
        return support;
    }
    // The helper dies or refuses: as the real client reports it.
    void fail(WakeSupport why)
    {
        armedSecs.reset();
        emit unavailable(why);
    }
};

// A notification server with actions; or, without `canShow`, none.
class FakeNotifier final : public AlarmNotifier {
public:
    QString shown; // the alarm time shown, empty while none is
    int shows = 0;
    bool canShow = true;

    void showRinging(const QString& alarmTime) override
    {
        if (!canShow) {
            emit unavailable();
            return;
        }
        shown = alarmTime;
        ++shows;
    }
    void withdraw() override { shown.clear(); }
    void choose(const QString& action, const QString& activationToken = {})
    {
        if (action == QLatin1String("snooze"))
            emit snoozeChosen();
        else if (action == QLatin1String("stop"))
            emit stopChosen();
        else
            emit openChosen(activationToken);
    }
};

} // namespace tocsinet::test
