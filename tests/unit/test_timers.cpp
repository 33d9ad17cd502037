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
    QTest::newRow("phase 5 of a second") << qint64(10'400) << 1000 << 5 << false << false << qint64(605);
    QTest::newRow("exactly on phase waits a period") << qint64(10'005) << 1000 << 5 << false << false << qint64(1000);
    QTest::newRow("100 ms phased") << qint64(10'450) << 100 << 2 << false << false << qint64(52);
    QTest::newRow("second bound quiet skips to next second") << qint64(10'450) << 100 << 2 << true << true << qint64(552);
    QTest::newRow("second bound not quiet keeps interval") << qint64(10'450) << 100 << 2 << true << false << qint64(52);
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
    Timer* a = time.createTimer(&owner, "a", 300, true);
    Timer* b = time.createTimer(&owner, "b", 200, true);
    QObject::connect(a, &Timer::tick, [&] { log << QString("a%1").arg(time.elapsedMs()); });
    QObject::connect(b, &Timer::tick, [&] { log << QString("b%1").arg(time.elapsedMs()); });
    time.advance(600);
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
    t->setEnabled(true);
    time.advance(30'000);
    QCOMPARE(ticks, 1);
    t->stop();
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
        if (ticks == 1)
            time.advance(100); // a modal box: other ticks come, this one must not nest
        --depth;
    });
    time.advance(10);
    QCOMPARE(maxDepth, 1);
}

void TestTimers::phasedTimerFollowsWallClockJump()
{
    VirtualTime time(QDateTime(QDate(2026, 1, 1), QTime(7, 0, 0, 500)));
    QObject owner;
    QList<QTime> at;
    Timer* t = time.createTimer(&owner, "t", 1000, false);
    t->setWallPhase(5);
    t->start();
    QObject::connect(t, &Timer::tick, [&] { at << time.now().time(); });
    time.advance(1000);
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
    QObject::connect(first, &Timer::tick, [&] { second->stop(); });
    QObject::connect(second, &Timer::tick, [&] { ++secondTicks; });
    time.advance(1000);
    QCOMPARE(secondTicks, 0);
}

TOCSINET_TEST_GUILESS_MAIN(TestTimers)
#include "test_timers.moc"
