// Alarms whose second no check saw: a late tick, a clock set forward or back,
// a resume from suspend, the hour skipped in spring and the hour repeated in
// autumn (London's clock changes).

#include "alarm_fixture.h"
#include "test_main.h"
#include "ui/text_formats.h"

#include <QApplication>
#include <QTimeZone>

#include <ctime>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

QDateTime local(int y, int mo, int d, const QTime& t)
{
    return QDateTime(QDate(y, mo, d), t);
}

} // namespace

class TestAlarmMissed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lateTick();
    void clockJumps_data();
    void clockJumps();
    void springGap();
    void autumnRepeatRingsOnce();
    void autumnTurnBackOpensNoWindow();
};

void TestAlarmMissed::initTestCase()
{
    // 2011: summer time from 27 March 01:00 GMT to 30 October 01:00 GMT.
    QCOMPARE(local(2011, 3, 27, QTime(0, 59, 59)).addSecs(1).time(), QTime(2, 0));
    QCOMPARE(local(2011, 10, 30, QTime(0, 30)).offsetFromUtc(), 3600);
}

// The ticks of 7:00:00 to 7:00:02 never came: the next one rings.
void TestAlarmMissed::lateTick()
{
    AlarmFixture f(1024);
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.rig.time.advanceTo(f.at(QTime(6, 59, 59, 500)));
    f.rig.time.setWallClock(f.at(QTime(7, 0, 2, 500)));
    f.rig.time.advance(600);
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(7, 0, 3)));
    QVERIFY(f.ringing());
    // That ring was the alarm's: the next 7:00 starts no ring of its own.
    QVERIFY(!f.ringsNextAt(QTime(7, 0)));
}

void TestAlarmMissed::clockJumps_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("ringsAtOnce");
    // A suspended laptop woken, or a clock set forward by hand.
    QTest::newRow("2 h forward, 30 min past the alarm") << QTime(5, 30) << QTime(7, 30) << true;
    QTest::newRow("59 min past the alarm") << QTime(6, 30) << QTime(7, 59) << true;
    QTest::newRow("61 min past the alarm") << QTime(6, 59, 30) << QTime(8, 1) << false;
    QTest::newRow("2 h forward, short of the alarm") << QTime(4, 0) << QTime(6, 0) << false;
    // A clock set back from after the alarm time (armed for tomorrow) to
    // before it: nothing between the readings, the alarm waits for 7:00.
    QTest::newRow("set back over the alarm") << QTime(7, 10) << QTime(6, 50) << false;
}

void TestAlarmMissed::clockJumps()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, ringsAtOnce);
    AlarmFixture f(1024, local(2011, 1, 3, from.addSecs(-60)));
    QVERIFY(f.arm(QStringLiteral("7:00 am")));
    f.advanceTo(from);
    QVERIFY(!f.player(1)->isPlaying());
    f.rig.time.setWallClock(f.at(to));
    f.rig.time.advance(1100);
    QCOMPARE(f.ringing(), ringsAtOnce);
    if (ringsAtOnce)
        return;
    // Still armed: it rings when 7:00 comes, today or the next day.
    const int days = to > QTime(7, 0) ? 1 : 0;
    f.rig.time.setWallClock(f.at(QTime(6, 59, 50), days));
    f.rig.time.advance(9000);
    QVERIFY(!f.player(1)->isPlaying());
    f.rig.time.advance(2000);
    QVERIFY(f.ringing());
    QCOMPARE(f.voice(1)->plays, 1);
}

// 1:30 am never shows on 27 March 2011: the clock goes from 0:59:59 to
// 2:00:00. The alarm rings at 2:00:00.
void TestAlarmMissed::springGap()
{
    AlarmFixture f(1280, local(2011, 3, 27, QTime(0, 50)));
    QVERIFY(f.arm(QStringLiteral("1:30 am")));
    f.rig.time.advance(9 * 60 * 1000 + 59 * 1000 + 500);
    QCOMPARE(f.rig.time.now().time(), QTime(0, 59, 59, 500));
    QVERIFY(!f.player(1)->isPlaying());
    f.rig.time.advance(600);
    QCOMPARE(f.get<Label>("lblTime")->text(), longTimeText(QTime(2, 0, 0)));
    QVERIFY(f.ringing());
}

// 1:30 am comes twice on 30 October 2011; one arming rings once.
void TestAlarmMissed::autumnRepeatRingsOnce()
{
    AlarmFixture f(1024, local(2011, 10, 30, QTime(0, 50)));
    QVERIFY(f.arm(QStringLiteral("1:30 am")));
    f.rig.time.advance(40 * 60 * 1000 + 500);
    QCOMPARE(f.rig.time.now().offsetFromUtc(), 3600);
    QVERIFY(f.ringing());
    f.pressSnooze();
    // An hour later the clock reads 1:30 again; the snoozes go on, the
    // alarm check does not ring anew.
    f.rig.time.advance(60 * 60 * 1000 + 1000);
    QCOMPARE(f.rig.time.now().time().hour(), 1);
    QCOMPARE(f.rig.time.now().offsetFromUtc(), 0);
    QCOMPARE(f.voice(1)->plays, 1);
}

// Armed at 1:45 summer time for 1:40: the clock's turn back from 1:59:59 to
// 1:00:00 rings nothing; 1:40 winter time rings, once.
void TestAlarmMissed::autumnTurnBackOpensNoWindow()
{
    // 1:45 comes twice that night: the first one, in summer time, is meant
    // (a local reading alone leaves the choice to the C library's guess).
    AlarmFixture f(1024, QDateTime(QDate(2011, 10, 30), QTime(0, 45), QTimeZone::utc()).toLocalTime());
    QCOMPARE(f.rig.time.now().offsetFromUtc(), 3600);
    QVERIFY(f.arm(QStringLiteral("1:40 am")));
    f.rig.time.advance(15 * 60 * 1000 + 1000);
    QCOMPARE(f.rig.time.now().time(), QTime(1, 0, 1));
    QVERIFY(!f.player(1)->isPlaying());
    f.rig.time.advance(40 * 60 * 1000 - 1500);
    QVERIFY(!f.player(1)->isPlaying());
    f.rig.time.advance(1000);
    QCOMPARE(f.rig.time.now().time(), QTime(1, 40, 0, 500));
    QVERIFY(f.ringing());
    QCOMPARE(f.voice(1)->plays, 1);
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    qputenv("TZ", "Europe/London");
    tzset();
    QApplication app(argc, argv);
    TestAlarmMissed test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_alarm_missed.moc"
