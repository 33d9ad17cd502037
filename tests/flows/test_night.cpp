// The night around an alarm, through the real program on its fakes in
// virtual time: what it asks of the desktop (screen on, no suspend, a shut
// lid that does not suspend, the wake before each ring, the notification),
// and what the welcome window tells the user before they go to sleep.

#include "alarm/alarm_panel.h"
#include "alarm_fixture.h"
#include "fake_night_services.h"
#include "startup/welcome_window.h"
#include "test_main.h"

#include <QApplication>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QDate kEvening(2011, 1, 3);
const QDate kMorning = kEvening.addDays(1);

// An alarm fixture whose platform also has the desktop's services.
struct NightFixture : AlarmFixture {
    FakeDesktopInhibitor desktop;
    FakeWakeTimer wake;
    FakeNotifier notifier;

    explicit NightFixture(int layout = 1024, const QTime& start = QTime(23, 0))
        : AlarmFixture(layout, QDateTime(kEvening, start))
    {
        rig.platform.desktop = &desktop;
        rig.platform.wake = &wake;
        rig.platform.notifier = &notifier;
    }
    // The windows go first, then the services they were told of.
    ~NightFixture()
    {
        delete window;
        rig.platform.desktop = nullptr;
        rig.platform.wake = nullptr;
        rig.platform.notifier = nullptr;
    }

    void advanceTo(const QDate& date, const QTime& time) { rig.time.advanceTo(QDateTime(date, time)); }
    qint64 secsTo(const QDate& date, const QTime& time) const { return rig.time.now().secsTo(QDateTime(date, time)); }
};

} // namespace

class TestNight : public QObject {
    Q_OBJECT
private slots:
    void nightOfOneAlarm();
    void clockSetWhileArmed_data();
    void clockSetWhileArmed();
    void lidLockEndsAnHourAfterTheFirstRing();
    void cancelReleasesAll();
    void screenFollowsTheClockWindow();
    void notificationActions_data();
    void notificationActions();
    void ringAnnouncedOnce_data();
    void ringAnnouncedOnce();
    void wakeLostAtArmingIsToldOnce();
    void wakeLostAtNightIsOnlyLogged();
    void saverBoxOnlyWhereTheScreenCannotBeHeld_data();
    void saverBoxOnlyWhereTheScreenCannotBeHeld();
    void welcomeTellsOfNoWakeOnce();
};

void TestNight::nightOfOneAlarm()
{
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    QVERIFY(f.desktop.held.screenOn);
    QVERIFY(f.desktop.held.noSuspend);
    QCOMPARE(f.desktop.held.why, QStringLiteral("Alarm set for 06:00 AM"));
    QCOMPARE(f.desktop.held.window, quint32(f.window->internalWinId()));
    QCOMPARE(f.desktop.held.surface, QPointer<QWindow>(f.window->windowHandle()));
    QCOMPARE(f.sleep.held, 1);
    // Woken two minutes before the ring.
    QCOMPARE(f.wake.armedSecs, std::optional<qint64>(7 * 3600 - 120));
    QCOMPARE(f.sleep.lidHeld, 0);

    // The checks of the night ask nothing anew of the desktop.
    const qsizetype asked = f.desktop.requests.size();
    f.advanceTo(kMorning, QTime(1, 0));
    QCOMPARE(f.desktop.requests.size(), asked);

    // The lid lock comes about three minutes before the ring, not earlier.
    f.advanceTo(kMorning, QTime(5, 56));
    QCOMPARE(f.sleep.lidHeld, 0);
    f.advanceTo(kMorning, QTime(5, 57));
    QCOMPARE(f.sleep.lidHeld, 1);
    QVERIFY(f.notifier.shown.isEmpty());

    f.advanceTo(kMorning, QTime(6, 0, 1));
    QVERIFY(f.heard());
    QCOMPARE(f.notifier.shown, QStringLiteral("06:00 AM"));
    QCOMPARE(f.wake.armedSecs, std::nullopt);

    // Snoozed: the notification goes, the wake comes before the next ring.
    f.pressSnooze();
    QVERIFY(f.notifier.shown.isEmpty());
    QCOMPARE(f.wake.armedSecs, std::optional<qint64>(9 * 60 - 120));
    QCOMPARE(f.sleep.lidHeld, 1);
    f.advanceTo(kMorning, QTime(6, 10));
    QVERIFY(f.heard());
    QCOMPARE(f.notifier.shows, 2);
    QCOMPARE(f.notifier.shown, QStringLiteral("06:00 AM"));

    // STOP / RESET ALARM lets the machine sleep again; the clock still shows.
    f.stop();
    QCOMPARE(f.sleep.held, 0);
    QCOMPARE(f.sleep.lidHeld, 0);
    QCOMPARE(f.wake.armedSecs, std::nullopt);
    QVERIFY(f.notifier.shown.isEmpty());
    QVERIFY(f.desktop.held.screenOn);
    QVERIFY(!f.desktop.held.noSuspend);
}

void TestNight::clockSetWhileArmed_data()
{
    QTest::addColumn<QDateTime>("setTo");
    QTest::addColumn<bool>("minimised");
    for (const bool minimised : {false, true}) {
        const char* also = minimised ? ", the clock minimised in the same instant" : "";
        QTest::addRow("forward two hours%s", also) << QDateTime(kMorning, QTime(1, 0)) << minimised;
        QTest::addRow("back an hour%s", also) << QDateTime(kEvening, QTime(22, 0)) << minimised;
        QTest::addRow("past the wake%s", also) << QDateTime(kMorning, QTime(5, 59)) << minimised;
    }
}

// The wake is set as time left: a clock set by hand (or a resume) moves the
// ring, so the wake is set again within the check's half minute, whatever
// the clock window does meanwhile.
void TestNight::clockSetWhileArmed()
{
    QFETCH(QDateTime, setTo);
    QFETCH(bool, minimised);
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    QCOMPARE(f.wake.wakes.size(), 1);
    f.rig.time.setWallClock(setTo);
    if (minimised) {
        f.window->showMinimized();
        QVERIFY(!f.desktop.held.screenOn); // the night watch saw it
    }
    f.rig.time.advance(31000);
    QCOMPARE(f.wake.wakes.size(), 2);
    const qint64 expected = std::max<qint64>(1, f.secsTo(kMorning, QTime(6, 0)) - 120);
    QVERIFY2(qAbs(*f.wake.armedSecs - expected) <= 31, qPrintable(QString::number(*f.wake.armedSecs)));
}

void TestNight::lidLockEndsAnHourAfterTheFirstRing()
{
    NightFixture f(1024, QTime(5, 50));
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    f.advanceTo(kEvening, QTime(6, 30));
    QVERIFY(f.heard());
    QCOMPARE(f.sleep.lidHeld, 1);
    f.advanceTo(kEvening, QTime(7, 1));
    // Still ringing, still armed: only the lid lock is given up.
    QVERIFY(f.heard());
    QCOMPARE(f.sleep.lidHeld, 0);
    QCOMPARE(f.sleep.held, 1);
    QVERIFY(f.desktop.held.noSuspend);
}

void TestNight::cancelReleasesAll()
{
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    QVERIFY(f.wake.armedSecs);
    auto* cancel = f.get<Button>("Command3");
    cancel->setEnabled(true);
    cancel->show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(f.wake.armedSecs, std::nullopt);
    QCOMPARE(f.sleep.held, 0);
    QVERIFY(!f.desktop.held.noSuspend);
}

void TestNight::screenFollowsTheClockWindow()
{
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    QVERIFY(f.desktop.held.screenOn);
    f.window->showMinimized();
    QVERIFY(!f.desktop.held.screenOn);
    QVERIFY(!f.desktop.held.surface);
    QVERIFY(f.desktop.held.noSuspend);
    f.window->showOnWholeScreen();
    QVERIFY(f.desktop.held.screenOn);
    QCOMPARE(f.desktop.held.surface, QPointer<QWindow>(f.window->windowHandle()));
    // Closing the clock window closes its panel: nothing is held any more.
    f.window->close();
    QVERIFY(!f.desktop.held.screenOn);
    QVERIFY(!f.desktop.held.noSuspend);
    QCOMPARE(f.wake.armedSecs, std::nullopt);
}

void TestNight::notificationActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("snooze") << "snooze";
    QTest::newRow("stop") << "stop";
    QTest::newRow("default") << "default";
}

// Choosing an action does what the button does.
void TestNight::notificationActions()
{
    QFETCH(QString, action);
    NightFixture f(1024, QTime(5, 59));
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    f.window->showMinimized();
    f.advanceTo(kEvening, QTime(6, 0, 1));
    QVERIFY(f.heard());
    f.window->showMinimized();
    f.panel().hide();
    f.notifier.choose(action);
    if (action == QLatin1String("snooze")) {
        QCOMPARE(f.caption(), QStringLiteral("Snoozing"));
        QVERIFY(!f.heard());
    } else if (action == QLatin1String("stop")) {
        QVERIFY(!f.heard());
        QCOMPARE(f.caption(), QStringLiteral("Set Alarm"));
        QVERIFY(f.onClock("Alarmcover")->isVisible());
    } else {
        QVERIFY(f.heard());
        QVERIFY(!f.window->isMinimized());
        QVERIFY(f.panel().isVisible());
    }
}

void TestNight::ringAnnouncedOnce_data()
{
    QTest::addColumn<bool>("atTheProgram");
    QTest::addColumn<bool>("notified");
    QTest::addColumn<bool>("comesForward");
    QTest::newRow("at the program") << true << true << true;
    QTest::newRow("at another program, notified") << false << true << false;
    QTest::newRow("at another program, no notification") << false << false << true;
}

// At the ring the alarm comes forward by itself only where nothing can
// refuse it or no notification tells of it; the notification's click
// brings it forward with the desktop's activation token.
void TestNight::ringAnnouncedOnce()
{
    QFETCH(bool, atTheProgram);
    QFETCH(bool, notified);
    QFETCH(bool, comesForward);
    NightFixture f(1024, QTime(5, 59));
    f.notifier.canShow = notified;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    f.window->showMinimized();
    f.panel().hide();
    // The user's last click went to the clock window, or to another program.
    QApplication::setActiveWindow(atTheProgram ? f.window : nullptr);
    f.advanceTo(kEvening, QTime(6, 0, 1));
    QVERIFY(f.heard());
    QCOMPARE(f.notifier.shown.isEmpty(), !notified);
    QCOMPARE(!f.window->isMinimized(), comesForward);
    QCOMPARE(f.panel().isVisible(), comesForward);
    if (comesForward)
        return;
    f.notifier.choose(QStringLiteral("default"), QStringLiteral("shell/tocsinet/1-0-host_TIME4242"));
    QVERIFY(!f.window->isMinimized());
    QVERIFY(f.window->windowState() & Qt::WindowFullScreen);
    QVERIFY(f.panel().isVisible());
    QVERIFY(f.heard());
}

void TestNight::wakeLostAtArmingIsToldOnce()
{
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    f.wake.fail(WakeSupport::NoHelper);
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    QCOMPARE(f.rig.dialogs.shown[0].text, wakeAdvice(WakeSupport::NoHelper));
    // The alarm stays armed, and the next check asks for the wake again.
    f.rig.time.advance(31000);
    QCOMPARE(f.wake.wakes.size(), 2);
    // Armed anew, after STOP / RESET ALARM, as a user does.
    f.stop();
    QVERIFY(f.arm(QStringLiteral("6:30 am")));
    f.wake.fail(WakeSupport::NoHelper);
    QCOMPARE(f.rig.dialogs.shown.size(), 1);
    f.advanceTo(kMorning, QTime(6, 30, 1));
    QVERIFY(f.heard());
}

// A box at night would stand in front of the ringing alarm.
void TestNight::wakeLostAtNightIsOnlyLogged()
{
    NightFixture f;
    QVERIFY(f.arm(QStringLiteral("6:00 am")));
    f.advanceTo(kMorning, QTime(3, 0));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("tocsinet: ") + wakeAdvice(WakeSupport::NoHelper)));
    f.wake.fail(WakeSupport::NoHelper);
    QVERIFY(f.rig.dialogs.shown.isEmpty());
    f.rig.time.advance(31000);
    QVERIFY(f.wake.armedSecs);
    f.advanceTo(kMorning, QTime(6, 0, 1));
    QVERIFY(f.heard());
    QVERIFY(f.rig.dialogs.shown.isEmpty());
}

void TestNight::saverBoxOnlyWhereTheScreenCannotBeHeld_data()
{
    QTest::addColumn<bool>("saverSet");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("box");
    QTest::newRow("saver set, screen held") << true << true << false;
    QTest::newRow("saver set, nothing holds") << true << false << true;
    QTest::newRow("no saver") << false << false << false;
}

void TestNight::saverBoxOnlyWhereTheScreenCannotBeHeld()
{
    QFETCH(bool, saverSet);
    QFETCH(bool, held);
    QFETCH(bool, box);
    Rig rig;
    FakeDesktopInhibitor desktop;
    desktop.keepsScreenOn = held;
    rig.platform.desktop = &desktop;
    rig.probe.saverActive = saverSet;
    rig.probe.power = {1, 100};
    Program program(rig.platform);
    WelcomeWindow* welcome = program.start();
    QTest::mouseClick(find<QWidget>(welcome, "Command1"), Qt::LeftButton);
    QCOMPARE(rig.dialogs.shown.size(), box ? 1 : 0);
    if (box)
        QVERIFY(rig.dialogs.shown[0].text.startsWith(QStringLiteral("Screen saver is active.")));
    QVERIFY(program.clockWindow(1024)->isVisible());
}

void TestNight::welcomeTellsOfNoWakeOnce()
{
    Rig rig;
    FakeWakeTimer wake;
    wake.support = WakeSupport::NoPermission;
    rig.platform.wake = &wake;
    rig.probe.power = {1, 100};
    Program program(rig.platform);
    // Clock only: no alarm, nothing to wake for.
    QTest::mouseClick(find<QWidget>(program.start(), "Command33"), Qt::LeftButton);
    QCOMPARE(wake.checks, 0);
    program.clockWindow(1024)->close();
    QTest::mouseClick(find<QWidget>(program.start(), "Command1"), Qt::LeftButton);
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QCOMPARE(rig.dialogs.shown[0].text, wakeAdvice(WakeSupport::NoPermission));
    QVERIFY(program.clockWindow(1024)->isVisible());
    program.clockWindow(1024)->close();
    QTest::mouseClick(find<QWidget>(program.start(), "Command1"), Qt::LeftButton);
    QCOMPARE(rig.dialogs.shown.size(), 1);
}

TOCSINET_TEST_MAIN(TestNight)
#include "test_night.moc"
