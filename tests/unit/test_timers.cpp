/*
 * Tests timer scheduling at three levels. nextTickDelay computes the wait until the next tick from
 * the wall time, the interval, the wall phase and the second-bound and quiet flags. VirtualTime
 * advances a simulated clock; its timers must tick in time order and rearm, keep their rhythm when
 * enabled again while running, never re-enter a tick handler, follow a wall-clock jump, and skip a
 * tick after another timer's tick stops them. QtTimerService runs on the real event loop; its
 * timers phased to the same millisecond must tick together before any posted event runs.
 */
#include "platform/qt_timer_service.h"
#include "test_main.h"
#include "virtual_time.h"

#include <QtTest>

using namespace tocsinet;
using tocsinet::test::VirtualTime;

class TestTimers : public QObject {
    Q_OBJECT
private slots:
    void nextDelay_data();
    void nextDelay();
    void firesInTimeOrderAndRearms();
    void enablingRunningTimerKeepsRhythm();
    void tickNeverRunsInsideItself();
    void phasedTimerFollowsWallClockJump();
    void timerDisabledByAnotherTickDoesNotFire();
    void phasedTimersShareOneWake();
    void timerStoppedInTheSameWakeDoesNotFire();
};

void TestTimers::nextDelay_data()
{
    QTest::addColumn<qint64>("wall");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("phase");
    QTest::addColumn<bool>("secondBound");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<qint64>("delay");
    QTest::newRow("free running") << qint64(12345) << 100 << -1 << false << false << qint64(100);
    // 10 400 with phase 5 of a 1000 ms period: the next tick is at 11 005, 605 ms away.
    QTest::newRow("phase 5 of a second") << qint64(10'400) << 1000 << 5 << false << false << qint64(605);
    // Exactly on the phase, the timer waits a whole period, not zero.
    QTest::newRow("exactly on phase waits a period") << qint64(10'005) << 1000 << 5 << false << false << qint64(1000);
    // 10 450 with a 100 ms interval and phase 2: the next tick is at 10 502, 52 ms away.
    QTest::newRow("100 ms phased") << qint64(10'450) << 100 << 2 << false << false << qint64(52);
    // Second-bound and quiet together skip to the phase after the next whole second, 11 002, which
    // is 552 ms away.
    QTest::newRow("second bound quiet skips to next second") << qint64(10'450) << 100 << 2 << true << true << qint64(552);
    QTest::newRow("second bound not quiet keeps interval") << qint64(10'450) << 100 << 2 << true << false << qint64(52);
    // With no phase, the second at 11 000 is 1 ms away, sooner than the 10 ms interval.
    QTest::newRow("10 ms quiet") << qint64(10'999) << 10 << -1 << true << true << qint64(1);
}

void TestTimers::nextDelay()
{
    QFETCH(qint64, wall);
    QFETCH(int, interval);
    QFETCH(int, phase);
    QFETCH(bool, secondBound);
    QFETCH(bool, quiet);
    QFETCH(qint64, delay);
    QCOMPARE(nextTickDelay(wall, interval, phase, secondBound, quiet), delay);
}

void TestTimers::firesInTimeOrderAndRearms()
{
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    QObject owner;
    QStringList log;
    // Nothing calls start() on a or b, so the true argument leaves them running from creation.
    Timer* a = time.createTimer(&owner, "a", 300, true);
    Timer* b = time.createTimer(&owner, "b", 200, true);
    QObject::connect(a, &Timer::tick, [&] { log << QString("a%1").arg(time.elapsedMs()); });
    QObject::connect(b, &Timer::tick, [&] { log << QString("b%1").arg(time.elapsedMs()); });
    time.advance(600);
    // At 600 both timers are due, and a, created first, ticks before b.
    QCOMPARE(log, QStringList({"b200", "a300", "b400", "a600", "b600"}));
    QCOMPARE(time.now().time(), QTime(7, 0, 0, 600));
}

void TestTimers::enablingRunningTimerKeepsRhythm()
{
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    QObject owner;
    int ticks = 0;
    Timer* t = time.createTimer(&owner, "t", 60'000, true);
    QObject::connect(t, &Timer::tick, [&] { ++ticks; });
    time.advance(30'000);
    // Enabling an already running timer keeps its count from 0, so it ticks once at 60 000 ms
    // instead of restarting from 30 000.
    t->setEnabled(true);
    time.advance(30'000);
    QCOMPARE(ticks, 1);
    t->stop();
    // After stop(), two whole intervals pass without a tick.
    time.advance(120'000);
    QCOMPARE(ticks, 1);
}

void TestTimers::tickNeverRunsInsideItself()
{
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    QObject owner;
    int depth = 0, maxDepth = 0, ticks = 0;
    Timer* t = time.createTimer(&owner, "t", 10, true);
    QObject::connect(t, &Timer::tick, [&] {
        ++ticks;
        maxDepth = qMax(maxDepth, ++depth);
        // On the first tick, the handler advances 100 ms from inside itself. Ticks due in that
        // span must not call it again while it runs, so depth never passes 1.
        if (ticks == 1)
            time.advance(100); // a modal box: other ticks come, this one must not nest
        --depth;
    });
    time.advance(10);
    QCOMPARE(maxDepth, 1);
}

void TestTimers::phasedTimerFollowsWallClockJump()
{
    // The clock starts at 07:00:00.500 with phase 5, so the first tick lands at 07:00:01.005.
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0, 0, 500)));
    QObject owner;
    QList<QTime> at;
    Timer* t = time.createTimer(&owner, "t", 1000, false);
    t->setWallPhase(5);
    t->start();
    QObject::connect(t, &Timer::tick, [&] { at << time.now().time(); });
    time.advance(1000);
    // After the jump to 09:00:00.300, later ticks must land 5 ms past a second of the new clock,
    // not keep the old offset.
    time.setWallClock(QDateTime(QDate(2026, 1, 1), QTime(9, 0, 0, 300)));
    time.advance(2000);
    QCOMPARE(at.first(), QTime(7, 0, 1, 5));
    QCOMPARE(at.last().msec(), 5);
}

void TestTimers::timerDisabledByAnotherTickDoesNotFire()
{
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0)));
    QObject owner;
    Timer* first = time.createTimer(&owner, "first", 200, true);
    Timer* second = time.createTimer(&owner, "second", 200, true);
    int secondTicks = 0;
    // Both timers fall due together every 200 ms. first ticks first and stops second, which is
    // never started again.
    QObject::connect(first, &Timer::tick, [&] { second->stop(); });
    QObject::connect(second, &Timer::tick, [&] { ++secondTicks; });
    time.advance(1000);
    QCOMPARE(secondTicks, 0);
}

// The real service: the display, the date line and the readout timer, all
// 1 ms after the second, tick in one wake of the process (nothing posted in
// between runs before all have ticked), and never before their second.
void TestTimers::phasedTimersShareOneWake()
{
    QtTimerService service;
    QObject owner;
    QStringList log;
    QList<qint64> tickedAt;
    const auto timer = [&](const char* name, int interval, bool secondBound) {
        // Created stopped (false), then given phase 1 and the second-bound flag, and only then
        // started.
        Timer* t = service.createTimer(&owner, name, interval, false);
        t->setWallPhase(1);
        t->setSecondBound(secondBound);
        t->start();
        QObject::connect(t, &Timer::tick, [&log, &tickedAt, name] {
            // The first tick of each wake posts a zero-delay single shot. That shot logs "posted"
            // only after control returns to the event loop, so "posted" must follow every tick of
            // the same wake.
            if (log.isEmpty() || log.last() == QLatin1String("posted"))
                QTimer::singleShot(0, [&log] { log << "posted"; });
            log << QLatin1String(name);
            tickedAt << QDateTime::currentMSecsSinceEpoch();
        });
    };
    timer("display", 100, true);
    timer("date", 1000, false);
    timer("readout", 1000, false);
    // QTRY runs the event loop until two wakes have completed or 5000 ms pass.
    QTRY_VERIFY_WITH_TIMEOUT(log.count("posted") >= 2, 5000);
    const QStringList wake = {"display", "date", "readout", "posted"};
    QCOMPARE(log.mid(0, 4), wake);
    QCOMPARE(log.mid(4, 4), wake);
    for (qint64 at : tickedAt)
        QVERIFY2(at % 1000 >= 1, qPrintable(QString::number(at % 1000)));
}

void TestTimers::timerStoppedInTheSameWakeDoesNotFire()
{
    QtTimerService service;
    QObject owner;
    // Both timers have a 1000 ms interval and phase 1, so they fall due in the same wake. The test
    // expects first's tick, which stops second, to run before second's.
    Timer* first = service.createTimer(&owner, "first", 1000, false);
    Timer* second = service.createTimer(&owner, "second", 1000, false);
    int firstTicks = 0, secondTicks = 0;
    for (Timer* t : {first, second}) {
        t->setWallPhase(1);
        t->start();
    }
    QObject::connect(first, &Timer::tick, [&] {
        ++firstTicks;
        second->stop();
    });
    QObject::connect(second, &Timer::tick, [&] { ++secondTicks; });
    QTRY_VERIFY_WITH_TIMEOUT(firstTicks >= 2, 5000);
    QCOMPARE(secondTicks, 0);
}


TOCSINET_TEST_GUILESS_MAIN(TestTimers)
#include "test_timers.moc"
