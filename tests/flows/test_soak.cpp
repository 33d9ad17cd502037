// A night and a day of an alarm nobody answers: armed with the automatic
// snooze and three minutes of snooze, it rings every few minutes for 24
// virtual hours in every layout. It must go on ringing to the end, and the
// program must not grow from ring to ring.

#include "program_driver.h"
#include "test_main.h"

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

struct Census {
    int objects = 0; // every object below the program's windows, the windows too
    int timers = 0;
    int voices = 0;

    bool operator==(const Census&) const = default;
};

Census census(const ProgramDriver& d)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Census c;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        c.objects += 1 + int(window->findChildren<QObject*>().size());
        c.timers += int(window->findChildren<Timer*>().size());
    }
    c.voices = int(d.rig.audio.voices.size());
    return c;
}

QString text(const Census& c)
{
    return QStringLiteral("%1 objects, %2 timers, %3 voices").arg(c.objects).arg(c.timers).arg(c.voices);
}

// The process's proportional set size in MB, for bench/soak_memory.sh (the
// census above is what the test holds to; memory figures depend on the build).
double pssMb()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void dayOfRinging_data();
    void dayOfRinging();
};

void TestSoak::dayOfRinging_data()
{
    layoutRows();
}

void TestSoak::dayOfRinging()
{
    QFETCH(int, layout);
    bool set = false;
    const int hours = qEnvironmentVariableIntValue("TOCSINET_SOAK_HOURS", &set);
    ProgramDriver d(layout);
    d.rig.time.setRealRhythm(true);
    d.start();
    d.startAlarmClock();
    d.coverStart();
    d.pickDefaultSound();
    d.onPanel<TextBox>("Text1")->setText(QStringLiteral("3"));
    d.click(d.onPanel<TextArea>("Text2")->viewport());
    QWidget* autoSnooze = d.onPanel("Snoozecheck");
    QTest::mouseClick(autoSnooze, Qt::LeftButton, {}, QPoint(5, autoSnooze->height() / 2));
    QVERIFY(d.onPanel<CheckBox>("Snoozecheck")->isChecked());
    QTest::keyClicks(d.onPanel<TextArea>("Text2"), QStringLiteral("7:00 am"));
    d.setAlarm();
    QVERIFY(d.armed());

    // The first ring and snooze make what every later one reuses.
    d.advanceTo(QTime(7, 0, 30));
    QVERIFY(d.snoozing());
    const Census first = census(d);
    qInfo("first snooze: PSS %.1f MB", pssMb());
    int rings = 0;
    bool wasRinging = false;
    const QDateTime end = d.rig.time.now().addSecs(3600 * (set ? hours : 24));
    int hoursWithRings = 0;
    int hour = 0;
    while (d.rig.time.now() < end) {
        bool rangThisHour = false;
        const QDateTime hourEnd = d.rig.time.now().addSecs(3600);
        while (d.rig.time.now() < hourEnd) {
            d.rig.time.advance(5000);
            // What the event loop would deliver meanwhile (repaints, deferred
            // work): left undelivered it piles up, as no running program's does.
            QCoreApplication::sendPostedEvents();
            const bool ringing = d.ringing();
            if (ringing && !wasRinging) {
                ++rings;
                rangThisHour = true;
            }
            wasRinging = ringing;
        }
        hoursWithRings += rangThisHour;
        qInfo("hour %d: %d rings so far, PSS %.1f MB", ++hour, rings, pssMb());
    }
    const Census last = census(d);
    qInfo("%d rings; at the first snooze %s, at the end %s", rings, qPrintable(text(first)), qPrintable(text(last)));
    // Three minutes of snooze and ten seconds of ringing: a ring every 3 to 4
    // minutes, every hour.
    QCOMPARE(hoursWithRings, set ? hours : 24);
    QVERIFY(rings >= 15 * hoursWithRings);
    QCOMPARE(text(last), text(first));
}

TOCSINET_TEST_MAIN(TestSoak)
#include "test_soak.moc"
