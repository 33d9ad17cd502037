// The logind sleep inhibitor against a stand-in for logind on a private bus:
// the lock is asked for with the alarm's reason, held while the alarm is
// armed and closed when it goes.

#include "alarm/alarm_panel.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "platform/sleep_inhibitor.h"
#include "test_main.h"
#include "test_rig.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QtTest>

#include <poll.h>
#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// org.freedesktop.login1.Manager's Inhibit: hands out the write end of a
// pipe, as logind does, and keeps the read end to see when it is closed.
class FakeLogin1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    struct Call {
        QString what, who, why, mode;
        int readEnd;
    };
    QList<Call> calls;

    ~FakeLogin1() override
    {
        for (const Call& call : calls)
            ::close(call.readEnd);
    }

    // The lock of call n was closed by every holder.
    bool released(int n) const
    {
        pollfd p{calls.at(n).readEnd, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP);
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            qFatal("pipe failed");
        calls.append({what, who, why, mode, ends[0]});
        QDBusUnixFileDescriptor lock(ends[1]); // a duplicate, sent with the answer
        ::close(ends[1]);
        return lock;
    }
};

} // namespace

class TestAlarmSleepInhibitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void holdsUntilReleased();
    void releasedBeforeTheAnswer();
    void noLogindNoNoise();
    void armedPanelHoldsTheLock();

private:
    QProcess m_bus;
    QString m_address;
    std::unique_ptr<FakeLogin1> m_login1;
};

void TestAlarmSleepInhibitor::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY2(m_bus.waitForStarted(5000), "dbus-daemon does not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 5000);
    m_address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
    QVERIFY(m_address.startsWith("unix:"));
}

void TestAlarmSleepInhibitor::cleanupTestCase()
{
    m_bus.terminate();
    if (!m_bus.waitForFinished(3000))
        m_bus.kill();
}

void TestAlarmSleepInhibitor::init()
{
    m_login1 = std::make_unique<FakeLogin1>();
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-login1"));
    QVERIFY(bus.isConnected());
    QVERIFY(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing);
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.login1")));
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/login1"), m_login1.get(),
                               QDBusConnection::ExportAllSlots));
}

void TestAlarmSleepInhibitor::cleanup()
{
    QDBusConnection bus(QStringLiteral("fake-login1"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/login1"));
    bus.unregisterService(QStringLiteral("org.freedesktop.login1"));
    m_login1.reset();
}

void TestAlarmSleepInhibitor::holdsUntilReleased()
{
    LogindSleepInhibitor inhibitor(m_address);
    std::unique_ptr<SleepHold> hold = inhibitor.holdAwake(QStringLiteral("Alarm set for 05:15 AM"));
    QTRY_COMPARE(m_login1->calls.size(), 1);
    const FakeLogin1::Call call = m_login1->calls[0];
    QCOMPARE(call.what, QStringLiteral("sleep:idle"));
    QCOMPARE(call.who, QStringLiteral("Tocsinet"));
    QCOMPARE(call.why, QStringLiteral("Alarm set for 05:15 AM"));
    QCOMPARE(call.mode, QStringLiteral("block"));
    // The answer came and its lock is kept.
    QTest::qWait(200);
    QVERIFY(!m_login1->released(0));
    hold.reset();
    QTRY_VERIFY(m_login1->released(0));
}

void TestAlarmSleepInhibitor::releasedBeforeTheAnswer()
{
    LogindSleepInhibitor inhibitor(m_address);
    inhibitor.holdAwake(QStringLiteral("Alarm set for 06:00 AM")).reset();
    QTRY_COMPARE(m_login1->calls.size(), 1);
    QTRY_VERIFY(m_login1->released(0));
}

// No logind on the bus, or no bus at all: nothing happens, nothing is said.
void TestAlarmSleepInhibitor::noLogindNoNoise()
{
    cleanup();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    for (const QString& address : {m_address, QStringLiteral("unix:path=/nonexistent/bus")}) {
        LogindSleepInhibitor inhibitor(address);
        std::unique_ptr<SleepHold> hold = inhibitor.holdAwake(QStringLiteral("Alarm set for 05:15 AM"));
        QTest::qWait(100);
        hold.reset();
    }
    init();
}

// The panel takes the lock when armed and gives it back when stopped.
void TestAlarmSleepInhibitor::armedPanelHoldsTheLock()
{
    Rig rig(QDateTime(QDate(2011, 1, 3), QTime(6, 59)));
    LogindSleepInhibitor inhibitor(m_address);
    rig.platform.sleep = &inhibitor;
    rig.probe.screen = QSize(1024, 768);
    Program program(rig.platform);
    ClockWindow* window = program.openClock(1024);
    Form& panel = window->panel();
    panel.control<TextBox>("txtPath")->setText(QStringLiteral("Alarm.wav"));
    auto* text2 = panel.control<TextArea>("Text2");
    text2->setEnabled(true);
    QTest::mouseClick(text2->viewport(), Qt::LeftButton);
    QTest::keyClicks(text2, QStringLiteral("7:30 am"));
    QTest::mouseClick(panel.control<QWidget>("Command2"), Qt::LeftButton);
    QTRY_COMPARE(m_login1->calls.size(), 1);
    QCOMPARE(m_login1->calls[0].why, QStringLiteral("Alarm set for 07:30 AM"));
    QTest::qWait(200);
    QVERIFY(!m_login1->released(0));
    QTest::mouseClick(window->control<QWidget>("StopAlarm"), Qt::LeftButton);
    QTRY_VERIFY(m_login1->released(0));
}

TOCSINET_TEST_MAIN(TestAlarmSleepInhibitor)
#include "test_alarm_sleep_inhibitor.moc"
