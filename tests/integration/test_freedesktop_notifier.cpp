// The ringing notification against python-dbusmock's notification daemon on
// a private session bus: what is shown, what the user's choices give, and a
// server that lacks actions, goes away mid-ring or never was.

#include "dbus_mock.h"
#include "platform/freedesktop_notifier.h"
#include "test_main.h"

#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
// The mock numbers its notifications from 1.
constexpr uint kFirstId = 1;

} // namespace

class TestFreedesktopNotifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheRingingAlarm();
    void choicesAreReported_data();
    void choicesAreReported();
    void clickCarriesItsActivationToken();
    void closedByTheServer();
    void serverWithoutActions();
    void serverGoneMidRing();
    void noServer_data();
    void noServer();

private:
    // The notification daemon with these capabilities (space-separated).
    void startServer(const QString& capabilities);
    QList<QVariantList> calls(const QString& method) const { return m_server->calls(method); }
    bool emitFromServer(const QString& name, const QString& signature, const QVariantList& arguments)
    {
        return m_server->emitSignal(kNotifications, name, signature, arguments);
    }

    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<DBusMock> m_server;
};

void TestFreedesktopNotifier::initTestCase()
{
    TOCSINET_REQUIRE_DBUSMOCK();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->ok(), "dbus-daemon does not start");
}

void TestFreedesktopNotifier::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestFreedesktopNotifier::cleanup()
{
    m_server.reset();
}

void TestFreedesktopNotifier::startServer(const QString& capabilities)
{
    const QString parameters = QStringLiteral(R"({"capabilities": "%1"})").arg(capabilities);
    m_server = std::make_unique<DBusMock>(
        *m_bus, kNotifications, QStringLiteral("/org/freedesktop/Notifications"),
        QStringList{QStringLiteral("--template"), QStringLiteral("notification_daemon"), QStringLiteral("-p"), parameters});
    QVERIFY(m_server->ok());
}

// One critical notification that stays, with the three choices; shown again
// it replaces itself; withdrawn it is closed.
void TestFreedesktopNotifier::showsTheRingingAlarm()
{
    startServer(QStringLiteral("actions body"));
    FreedesktopNotifier notifier(m_bus->address());
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    const QVariantList notify = calls(QStringLiteral("Notify")).constFirst();
    QCOMPARE(notify.size(), 8);
    QCOMPARE(notify[0].toString(), QStringLiteral("Tocsinet"));
    QCOMPARE(notify[1].toUInt(), 0u);
    QCOMPARE(notify[2].toString(), QStringLiteral("net.tocsinet.Tocsinet"));
    QCOMPARE(notify[3].toString(), QStringLiteral("WAKE UP!"));
    QCOMPARE(notify[4].toString(), QStringLiteral("Alarm time 05:15 AM"));
    QCOMPARE(notify[5].toStringList(), (QStringList{"default", "Show the clock", "snooze", "Snooze", "stop",
                                                    "STOP / RESET ALARM"}));
    const QVariantMap hints = qdbus_cast<QVariantMap>(notify[6]);
    QCOMPARE(hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>());
    QCOMPARE(hints.value(QStringLiteral("urgency")).toInt(), 2);
    QCOMPARE(hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("net.tocsinet.Tocsinet"));
    QCOMPARE(hints.value(QStringLiteral("resident")), QVariant(true));
    QCOMPARE(notify[7].toInt(), 0);

    // Shown again, it replaces the first: by its id once the server's answer
    // has come, else the first is closed when the second's answer comes.
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    uint shown = kFirstId;
    if (calls(QStringLiteral("Notify"))[1][1].toUInt() == 0) {
        QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), 1);
        QCOMPARE(calls(QStringLiteral("CloseNotification"))[0][0].toUInt(), kFirstId);
        shown = kFirstId + 1;
    } else {
        QCOMPARE(calls(QStringLiteral("Notify"))[1][1].toUInt(), kFirstId);
    }
    const qsizetype closed = calls(QStringLiteral("CloseNotification")).size();

    notifier.withdraw();
    QTRY_COMPARE(calls(QStringLiteral("CloseNotification")).size(), closed + 1);
    QCOMPARE(calls(QStringLiteral("CloseNotification")).constLast()[0].toUInt(), shown);
}

void TestFreedesktopNotifier::choicesAreReported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("signal");
    QTest::newRow("Snooze") << "snooze" << "snoozeChosen";
    QTest::newRow("STOP / RESET ALARM") << "stop" << "stopChosen";
    QTest::newRow("the notification") << "default" << "openChosen";
}

// The user's choice on our notification is reported once; the same choice on
// another program's notification is not ours.
void TestFreedesktopNotifier::choicesAreReported()
{
    QFETCH(QString, action);
    QFETCH(QString, signal);
    startServer(QStringLiteral("actions body"));
    FreedesktopNotifier notifier(m_bus->address());
    QSignalSpy snooze(&notifier, &AlarmNotifier::snoozeChosen);
    QSignalSpy stop(&notifier, &AlarmNotifier::stopChosen);
    QSignalSpy open(&notifier, &AlarmNotifier::openChosen);
    const QMap<QString, QSignalSpy*> spies{
        {QStringLiteral("snoozeChosen"), &snooze}, {QStringLiteral("stopChosen"), &stop}, {QStringLiteral("openChosen"), &open}};
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    // Signals reach us in the order the server sends them, after its answer
    // to Notify: once another choice on ours is seen, the one on another
    // program's notification has been handled.
    const bool opening = signal == QLatin1String("openChosen");
    const QString other = opening ? QStringLiteral("snooze") : QStringLiteral("default");
    QSignalSpy* otherSpy = opening ? &snooze : &open;
    QVERIFY(emitFromServer(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {kFirstId + 1, action}));
    QVERIFY(emitFromServer(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {kFirstId, other}));
    QTRY_COMPARE(otherSpy->size(), 1);
    QCOMPARE(spies[signal]->size(), 0);
    QVERIFY(emitFromServer(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {kFirstId, action}));
    QTRY_COMPARE(spies[signal]->size(), 1);
    for (const auto [name, spy] : spies.asKeyValueRange())
        QCOMPARE(spy->size(), name == signal || spy == otherSpy ? 1 : 0);
}

// A click on the notification comes with the activation token the server
// handed out for it just before (another notification's is not ours), and
// a token serves one click only.
void TestFreedesktopNotifier::clickCarriesItsActivationToken()
{
    startServer(QStringLiteral("actions body"));
    FreedesktopNotifier notifier(m_bus->address());
    QSignalSpy open(&notifier, &AlarmNotifier::openChosen);
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    const auto click = [this](const QString& token, uint tokenFor) {
        return emitFromServer(QStringLiteral("ActivationToken"), QStringLiteral("us"), {tokenFor, token})
               && emitFromServer(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {kFirstId, QStringLiteral("default")});
    };
    // Until the program knows its notification's id, the click may go unseen.
    QTRY_VERIFY_WITH_TIMEOUT(click(QStringLiteral("shell/tocsinet/1-0-host_TIME4242"), kFirstId) && !open.isEmpty(), 10000);
    QCOMPARE(open.constFirst().constFirst().toString(), QStringLiteral("shell/tocsinet/1-0-host_TIME4242"));
    // Every click so far came with that token; the next comes with none.
    QVERIFY(click(QStringLiteral("someone-elses"), kFirstId + 1));
    QTRY_COMPARE(open.constLast().constFirst().toString(), QString());
}

// Once the server has closed our notification, a new ring shows a new one.
void TestFreedesktopNotifier::closedByTheServer()
{
    startServer(QStringLiteral("actions body"));
    FreedesktopNotifier notifier(m_bus->address());
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    QVERIFY(emitFromServer(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {kFirstId, 2u}));
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 2);
    QCOMPARE(calls(QStringLiteral("Notify"))[1][1].toUInt(), 0u);
}

void TestFreedesktopNotifier::serverWithoutActions()
{
    startServer(QStringLiteral("body body-markup"));
    FreedesktopNotifier notifier(m_bus->address());
    QSignalSpy unavailable(&notifier, &AlarmNotifier::unavailable);
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(unavailable.size(), 1);
    QCOMPARE(calls(QStringLiteral("GetCapabilities")).size(), 1);
    QCOMPARE(calls(QStringLiteral("Notify")).size(), 0);
}

// The server goes away while the alarm rings: showing again and withdrawing
// cost nothing, and the next server gets a notification of its own.
void TestFreedesktopNotifier::serverGoneMidRing()
{
    startServer(QStringLiteral("actions body"));
    FreedesktopNotifier notifier(m_bus->address());
    QSignalSpy unavailable(&notifier, &AlarmNotifier::unavailable);
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    m_server->stop();
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(unavailable.size(), 1);

    startServer(QStringLiteral("actions body"));
    notifier.showRinging(QStringLiteral("05:20 AM"));
    QTRY_COMPARE(calls(QStringLiteral("Notify")).size(), 1);
    const QVariantList notify = calls(QStringLiteral("Notify")).constFirst();
    QCOMPARE(notify[1].toUInt(), 0u);
    QCOMPARE(notify[4].toString(), QStringLiteral("Alarm time 05:20 AM"));
    QCOMPARE(unavailable.size(), 1);

    m_server->stop();
    notifier.withdraw();
    notifier.showRinging(QStringLiteral("05:20 AM"));
    QTRY_COMPARE(unavailable.size(), 2);
}

void TestFreedesktopNotifier::noServer_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("a bus without a server") << true;
    QTest::newRow("no bus") << false;
}

void TestFreedesktopNotifier::noServer()
{
    QFETCH(bool, bus);
    FreedesktopNotifier notifier(bus ? m_bus->address() : QStringLiteral("unix:path=/nonexistent/bus"));
    QSignalSpy unavailable(&notifier, &AlarmNotifier::unavailable);
    notifier.showRinging(QStringLiteral("05:15 AM"));
    QTRY_COMPARE(unavailable.size(), 1);
    notifier.withdraw();
}

TOCSINET_TEST_MAIN(TestFreedesktopNotifier)
#include "test_freedesktop_notifier.moc"
