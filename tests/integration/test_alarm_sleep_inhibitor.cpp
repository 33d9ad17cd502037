// The logind sleep inhibitor against a stand-in for logind on a private bus:
// the lock is asked for with the alarm's reason, held while the alarm is
// armed and closed when it goes.

#include "alarm/alarm_panel.h"
#include "alarm_fixture.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "dbus_mock.h"
#include "platform/sleep_inhibitor.h"
#include "test_main.h"
#include "test_rig.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>
#include <QSignalSpy>
#include <QtTest>

#include <poll.h>
#include <unistd.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// A Ping from the fake's own connection to the connection `name`, waited
// for; afterwards what was posted and what was let go on the way has been
// handled. The bus keeps the order of the messages from one connection to
// another, and the library answers a Ping by itself as it comes to it: once
// the answer is here, `name` has had every message the bus passed it
// before, the handlers it queued for them have run (they come before the
// answer's), and what those let go is gone.
bool pingAfterAll(const QString& name)
{
    const QDBusMessage ping = QDBusMessage::createMethodCall(name, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.Peer"),
                                                             QStringLiteral("Ping"));
    QDBusPendingCallWatcher watcher(QDBusConnection(QStringLiteral("fake-login1")).asyncCall(ping));
    QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
    if (!finished.wait(5000) || watcher.isError())
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// org.freedesktop.login1.Manager's Inhibit: hands out the write end of a
// pipe, as logind does, and keeps the read end to see when it is closed.
class FakeLogin1 : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    struct Call {
        QString what, who, why, mode;
        int readEnd;
        QString caller; // the unique bus name of the connection that called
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

    // A round trip to the caller of call n, sent after the answer to it (see
    // pingAfterAll).
    bool roundTripTo(int n) const { return pingAfterAll(calls.at(n).caller); }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            qFatal("pipe failed");
        calls.append({what, who, why, mode, ends[0], message().service()});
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
    std::unique_ptr<test::PrivateBus> m_bus;
    QString m_address;
    std::unique_ptr<FakeLogin1> m_login1;
};

void TestAlarmSleepInhibitor::initTestCase()
{
    m_bus = std::make_unique<test::PrivateBus>();
    QVERIFY2(m_bus->ok(), "dbus-daemon does not start");
    m_address = m_bus->address();
}

void TestAlarmSleepInhibitor::cleanupTestCase()
{
    m_bus.reset();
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
    QVERIFY(m_login1->roundTripTo(0));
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
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    {
        LogindSleepInhibitor nowhere(QStringLiteral("unix:path=/nonexistent/bus"));
        nowhere.holdAwake(QStringLiteral("Alarm set for 05:15 AM")).reset();
    }
    LogindSleepInhibitor inhibitor(m_address);
    // The inhibitor's connection, as logind sees it; then logind leaves.
    inhibitor.holdAwake(QStringLiteral("Alarm set for 05:14 AM")).reset();
    QTRY_COMPARE(m_login1->calls.size(), 1);
    const QString connection = m_login1->calls[0].caller;
    cleanup();
    std::unique_ptr<SleepHold> hold = inhibitor.holdAwake(QStringLiteral("Alarm set for 05:15 AM"));
    // The connection sent its call before it answers the first Ping, so the
    // bus has sent its error for the call back before the second: once that
    // is answered, the error has been handled.
    QVERIFY(pingAfterAll(connection));
    QVERIFY(pingAfterAll(connection));
    hold.reset();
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
    armByHand(panel, QStringLiteral("Alarm.wav"), QStringLiteral("7:30 am"));
    QTRY_COMPARE(m_login1->calls.size(), 1);
    QCOMPARE(m_login1->calls[0].why, QStringLiteral("Alarm set for 07:30 AM"));
    QVERIFY(m_login1->roundTripTo(0));
    QVERIFY(!m_login1->released(0));
    QTest::mouseClick(find<QWidget>(window, "StopAlarm"), Qt::LeftButton);
    QTRY_VERIFY(m_login1->released(0));
}

TOCSINET_TEST_MAIN(TestAlarmSleepInhibitor)
#include "test_alarm_sleep_inhibitor.moc"
