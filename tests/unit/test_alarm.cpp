// The alarm without a window, in virtual time: when it rings, how snoozes
// and the automatic snooze space the rings, and what cancelling, a clock set
// forward and a held live time do.

#include "alarm/alarm.h"
#include "test_main.h"
#include "test_rig.h"
#include "ui/text_formats.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QDate kDay(2011, 1, 3);

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(kDay, QTime(hour, minute, second));
}

// What the alarm said, and at which second of the wall clock.
struct Heard {
    QList<QTime> firstRings, againRings, snoozes, autoSnoozes;
    QList<Alarm::Phase> phases;
    QList<bool> silenced;

    Heard(Alarm& alarm, Clock& clock)
    {
        const auto second = [&clock] {
            const QTime now = clock.now().time();
            return QTime(now.hour(), now.minute(), now.second());
        };
        QObject::connect(&alarm, &Alarm::rang, [this, second](Alarm::Ring ring) {
            (ring == Alarm::Ring::First ? firstRings : againRings) << second();
        });
        QObject::connect(&alarm, &Alarm::snoozed, [this, second] { snoozes << second(); });
        QObject::connect(&alarm, &Alarm::autoSnoozing, [this, second] { autoSnoozes << second(); });
        QObject::connect(&alarm, &Alarm::phaseChanged, [this](Alarm::Phase phase) { phases << phase; });
        QObject::connect(&alarm, &Alarm::silencedChanged, [this](bool on) { silenced << on; });
    }
};

// An alarm with a sound, armed for 7:00 at 6:59:30.
struct Armed {
    Rig rig{at(6, 59, 30)};
    Alarm alarm{rig.platform};
    Heard heard{alarm, rig.time};

    explicit Armed(qint16 snoozeMinutes = 9)
    {
        alarm.setSound(QStringLiteral("Alarm.wav"));
        alarm.setSnoozeMinutes(snoozeMinutes);
        alarm.arm(QTime(7, 0));
    }
};

QList<QTime> times(std::initializer_list<QTime> list)
{
    return QList<QTime>(list);
}

} // namespace

class TestAlarm : public QObject {
    Q_OBJECT
private slots:
    void phaseFollowsTheSound();
    void ringsInItsSecondOnce();
    void snoozesSpaceTheRings();
    void autoSnoozeSpacesTheRings();
    void snoozeMinutesNeverReached_data();
    void snoozeMinutesNeverReached();
    void silenceKeepsTheRingsRhythm();
    void cancelledNeverRings();
    void missedSecondRingsUpToAnHourLate_data();
    void missedSecondRingsUpToAnHourLate();
    void heldLiveTimeRingsAgain();
};

void TestAlarm::phaseFollowsTheSound()
{
    Rig rig;
    Alarm alarm(rig.platform);
    QCOMPARE(alarm.phase(), Alarm::Phase::NoSound);
    alarm.setSound(QStringLiteral("Alarm.wav"));
    QCOMPARE(alarm.phase(), Alarm::Phase::SoundChosen);
    alarm.setSound(QString());
    QCOMPARE(alarm.phase(), Alarm::Phase::NoSound);
    alarm.setSound(QStringLiteral("Alarm.wav"));
    alarm.arm(QTime(7, 30));
    QVERIFY(alarm.isActive());
    // The path box emptied after arming: still armed, it rings without a
    // sound of its own.
    alarm.setSound(QString());
    QCOMPARE(alarm.phase(), Alarm::Phase::Armed);
}

void TestAlarm::ringsInItsSecondOnce()
{
    Armed a;
    QCOMPARE(a.alarm.time(), std::optional<QTime>(QTime(7, 0)));
    a.rig.time.advanceTo(at(6, 59, 59).addMSecs(999));
    QVERIFY(a.heard.firstRings.isEmpty());
    a.rig.time.advanceTo(at(7, 0, 1));
    QCOMPARE(a.heard.firstRings, times({QTime(7, 0)}));
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Ringing);
    QCOMPARE(a.alarm.firstRing(), at(7, 0).addMSecs(1));
    // An arming rings once: not the next day.
    a.rig.time.advanceTo(at(7, 0).addDays(1).addSecs(5));
    QCOMPARE(a.heard.firstRings.size(), 1);
    QVERIFY(a.heard.againRings.isEmpty());
}

// Snooze minutes 9: a ring at 7:00:00 snoozed at 7:00:20 rings again at
// 7:09:20; snoozed again at 7:09:50, the next ring keeps the rhythm of the
// first snooze: 7:18:20.
void TestAlarm::snoozesSpaceTheRings()
{
    Armed a;
    a.rig.time.advanceTo(at(7, 0, 20));
    a.alarm.snooze();
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Snoozed);
    QVERIFY(a.alarm.isSilenced());
    QCOMPARE(a.alarm.snoozeEnd(), at(7, 9, 20));
    a.rig.time.advanceTo(at(7, 9, 50));
    QCOMPARE(a.heard.againRings, times({QTime(7, 9, 20)}));
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Ringing);
    a.alarm.snooze();
    a.rig.time.advanceTo(at(7, 20));
    QCOMPARE(a.heard.againRings, times({QTime(7, 9, 20), QTime(7, 18, 20)}));
    QCOMPARE(a.heard.silenced, QList<bool>({true, false, true, false}));
    QCOMPARE(a.heard.phases, QList<Alarm::Phase>({Alarm::Phase::SoundChosen, Alarm::Phase::Armed,
                                                 Alarm::Phase::Ringing, Alarm::Phase::Snoozed,
                                                 Alarm::Phase::Ringing, Alarm::Phase::Snoozed,
                                                 Alarm::Phase::Ringing}));
}

// Seconds 10 and minutes 9: a ring at 7:00:00 snoozes itself at 7:00:10 and
// rings again at 7:09:10; that ring snoozes at 7:09:20, the next comes at
// 7:18:10.
void TestAlarm::autoSnoozeSpacesTheRings()
{
    Armed a;
    a.alarm.setAutoSnooze(true);
    a.alarm.setAutoSnoozeSeconds(10);
    a.rig.time.advanceTo(at(7, 18, 30));
    QCOMPARE(a.heard.firstRings, times({QTime(7, 0)}));
    QCOMPARE(a.heard.autoSnoozes, times({QTime(7, 0, 10), QTime(7, 9, 20), QTime(7, 18, 20)}));
    QCOMPARE(a.heard.snoozes, a.heard.autoSnoozes);
    QCOMPARE(a.heard.againRings, times({QTime(7, 9, 10), QTime(7, 18, 10)}));
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Snoozed);
}

void TestAlarm::snoozeMinutesNeverReached_data()
{
    QTest::addColumn<qint16>("minutes");
    QTest::newRow("0") << qint16(0);
    QTest::newRow("-3") << qint16(-3);
}

// Snooze minutes of 0 or below: the alarm stays snoozed and says so.
void TestAlarm::snoozeMinutesNeverReached()
{
    QFETCH(qint16, minutes);
    Armed a(minutes);
    a.rig.time.advanceTo(at(7, 0, 5));
    a.alarm.snooze();
    QVERIFY(!a.alarm.snoozeEnd().isValid());
    a.rig.time.advanceTo(at(9, 0));
    QVERIFY(a.heard.againRings.isEmpty());
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Snoozed);
}

// A key on the alarm player silences the ring without snoozing: the phase
// stays Ringing, and the minutes count from the key on.
void TestAlarm::silenceKeepsTheRingsRhythm()
{
    Armed a(1);
    a.rig.time.advanceTo(at(7, 0, 30));
    a.alarm.silence();
    QVERIFY(a.alarm.isSilenced());
    QCOMPARE(a.alarm.phase(), Alarm::Phase::Ringing);
    QVERIFY(a.heard.snoozes.isEmpty());
    a.rig.time.advanceTo(at(7, 1, 40));
    QCOMPARE(a.heard.againRings, times({QTime(7, 1, 30)}));
    QVERIFY(!a.alarm.isSilenced());
}

void TestAlarm::cancelledNeverRings()
{
    Armed a;
    a.alarm.cancel();
    QCOMPARE(a.alarm.phase(), Alarm::Phase::SoundChosen);
    QVERIFY(!a.alarm.isActive());
    a.rig.time.advanceTo(at(7, 0).addDays(1).addSecs(5));
    QVERIFY(a.heard.firstRings.isEmpty());
}

void TestAlarm::missedSecondRingsUpToAnHourLate_data()
{
    QTest::addColumn<QDateTime>("setTo");
    QTest::addColumn<bool>("rings");
    QTest::newRow("a minute late") << at(7, 1) << true;
    QTest::newRow("within the hour") << at(7, 59, 59) << true;
    QTest::newRow("past the hour") << at(8, 0, 2) << false;
}

// The wall clock set forward over the alarm's second (by hand, or a resume
// from suspend): the next check still rings within the hour.
void TestAlarm::missedSecondRingsUpToAnHourLate()
{
    QFETCH(QDateTime, setTo);
    QFETCH(bool, rings);
    Armed a;
    a.rig.time.advanceTo(at(6, 59, 50));
    a.rig.time.setWallClock(setTo);
    a.rig.time.advance(1000);
    QCOMPARE(a.heard.firstRings.size(), rings ? 1 : 0);
}

// Set Alarm pressed again within the alarm's own second holds the live time
// there: the check after the arming finds it showing the alarm and rings
// anew; then the live time goes on.
void TestAlarm::heldLiveTimeRingsAgain()
{
    Armed a;
    QSignalSpy resumed(&a.alarm, &Alarm::liveTimeResumed);
    a.rig.time.advanceTo(at(7, 0, 0).addMSecs(500));
    QCOMPARE(a.heard.firstRings.size(), 1);
    a.alarm.holdLiveTime(longTimeText(QTime(7, 0)));
    a.alarm.arm(QTime(7, 0));
    resumed.clear();
    a.rig.time.advanceTo(at(7, 0, 1).addMSecs(500));
    QCOMPARE(a.heard.firstRings, times({QTime(7, 0), QTime(7, 0, 1)}));
    QCOMPARE(resumed.size(), 1);
    a.rig.time.advanceTo(at(7, 0).addDays(1).addSecs(5));
    QCOMPARE(a.heard.firstRings.size(), 2);
}

TOCSINET_TEST_MAIN(TestAlarm)
#include "test_alarm.moc"
