// The desktop inhibitor against python-dbusmock stand-ins for the desktop
// portal, GNOME's session manager and the freedesktop screen saver on a
// private session bus: which service takes a request, with what, and that
// every hold is given back, answers to replaced requests too.

#include "dbus_mock.h"
#include "platform/freedesktop_inhibitor.h"
#include "test_main.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr quint32 kWindow = 0x2a00007;

// The request handle of the portal's n-th Inhibit (counted from 1).
QString portalHandle(int n)
{
    return kPortalPath + QStringLiteral("/request/1_1/t%1").arg(n);
}

// Each Inhibit answers a fresh request object (portal) or cookie 100 + n.
const QString kPortalInhibit = QStringLiteral(R"(n = len(self.GetMethodCalls('Inhibit'))
path = '%1/request/1_1/t%d' % n
self.AddObject(path, 'org.freedesktop.portal.Request', {}, [('Close', '', '', '')])
ret = dbus.ObjectPath(path)
)").arg(kPortalPath);
const QString kRefusal =
    QStringLiteral("raise dbus.exceptions.DBusException('not here', name='org.freedesktop.DBus.Error.AccessDenied')");
const QString kCookie = QStringLiteral("ret = dbus.UInt32(100 + len(self.GetMethodCalls('Inhibit')))");
// A busy service: the answer comes half a second after the call.
const QString kLate = QStringLiteral("time.sleep(0.5)\n");

struct ServiceMock {
    const char* holder;
    const char* name;
    const char* path;
    const char* inhibitSignature;
    const char* release; // "" for the portal, whose requests close themselves
};

const std::map<QString, ServiceMock> kServices{
    {QStringLiteral("portal"),
     {"portal", "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "sua{sv}", ""}},
    {QStringLiteral("gnome-session"),
     {"gnome-session", "org.gnome.SessionManager", "/org/gnome/SessionManager", "susu", "Uninhibit"}},
    {QStringLiteral("screensaver"),
     {"screensaver", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "ss", "UnInhibit"}},
};

// The interface of a service's main object, as the real one names it.
QString interfaceOf(const ServiceMock& service)
{
    return QLatin1String(service.holder) == QLatin1String("portal") ? QStringLiteral("org.freedesktop.portal.Inhibit")
                                                                    : QString::fromLatin1(service.name);
}

} // namespace

class TestFreedesktopInhibitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void takesTheFirstServiceThatAnswers_data();
    void takesTheFirstServiceThatAnswers();
    void answerToAReplacedRequestIsGivenBack_data();
    void answerToAReplacedRequestIsGivenBack();
    void canKeepScreenOn_data();
    void canKeepScreenOn();
    void noBusAtAll();

public slots:
    // dbusmock's report of a call, sent before the mock answers it.
    void methodCalled(const QString& method, const QVariantList& arguments);

private:
    // Starts stand-ins: "portal", "refusing-portal" (its Inhibit fails),
    // "gnome-session", "screensaver"; with `late`, each answers Inhibit late.
    void start(const QStringList& services, bool late = false);
    // Which of the Inhibit calls to `holder` (counted from 1) were not given back.
    QList<int> openHolds(const QString& holder) const;
    void checkInhibit(const QString& holder, int n, const InhibitRequest& request, quint32 flags) const;

    std::unique_ptr<PrivateBus> m_bus;
    std::map<QString, std::unique_ptr<DBusMock>> m_mocks; // by holder
    std::function<void()> m_onInhibit;                    // run once, as an Inhibit call comes
};

void TestFreedesktopInhibitor::initTestCase()
{
    TOCSINET_REQUIRE_DBUSMOCK();
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->ok(), "dbus-daemon does not start");
    QVERIFY(m_bus->connection().connect({}, {}, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("MethodCalled"),
                                        this, SLOT(methodCalled(QString, QVariantList))));
}

void TestFreedesktopInhibitor::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestFreedesktopInhibitor::cleanup()
{
    m_mocks.clear();
}

void TestFreedesktopInhibitor::methodCalled(const QString& method, const QVariantList&)
{
    if (method == QLatin1String("Inhibit") && m_onInhibit)
        std::exchange(m_onInhibit, {})();
}

void TestFreedesktopInhibitor::start(const QStringList& services, bool late)
{
    for (const QString& service : services) {
        const bool refusing = service == QLatin1String("refusing-portal");
        const QString holder = refusing ? QStringLiteral("portal") : service;
        const ServiceMock& s = kServices.at(holder);
        const QString interface = interfaceOf(s);
        auto mock = std::make_unique<DBusMock>(
            *m_bus, QString::fromLatin1(s.name), QString::fromLatin1(s.path),
            QStringList{QStringLiteral("--session"), QString::fromLatin1(s.name), QString::fromLatin1(s.path), interface});
        QVERIFY2(mock->ok(), s.name);
        const QString code = (late ? kLate : QString())
                             + (refusing ? kRefusal : holder == QLatin1String("portal") ? kPortalInhibit : kCookie);
        const QString answer = holder == QLatin1String("portal") ? QStringLiteral("o") : QStringLiteral("u");
        QVERIFY(mock->addMethod(interface, QStringLiteral("Inhibit"), QString::fromLatin1(s.inhibitSignature), answer, code));
        if (*s.release)
            QVERIFY(mock->addMethod(interface, QString::fromLatin1(s.release), QStringLiteral("u"), {}, {}));
        m_mocks[holder] = std::move(mock);
    }
}

QList<int> TestFreedesktopInhibitor::openHolds(const QString& holder) const
{
    const DBusMock& mock = *m_mocks.at(holder);
    const int taken = int(mock.calls(QStringLiteral("Inhibit")).size());
    QList<quint32> given;
    if (const char* release = kServices.at(holder).release; *release) {
        for (const QVariantList& call : mock.calls(QString::fromLatin1(release)))
            given << call.value(0).toUInt();
    }
    QList<int> open;
    for (int n = 1; n <= taken; ++n) {
        const bool back = holder == QLatin1String("portal") ? !mock.calls(QStringLiteral("Close"), portalHandle(n)).isEmpty()
                                                             : given.contains(quint32(100 + n));
        if (!back)
            open << n;
    }
    return open;
}

void TestFreedesktopInhibitor::checkInhibit(const QString& holder, int n, const InhibitRequest& request,
                                            quint32 flags) const
{
    const QList<QVariantList> calls = m_mocks.at(holder)->calls(QStringLiteral("Inhibit"));
    QVERIFY(calls.size() >= n);
    const QVariantList& args = calls[n - 1];
    if (holder == QLatin1String("portal")) {
        QCOMPARE(args.value(0).toString(), QStringLiteral("x11:2a00007"));
        QCOMPARE(args.value(1).toUInt(), flags);
        QCOMPARE(qdbus_cast<QVariantMap>(args.value(2)).value(QStringLiteral("reason")).toString(), request.why);
    } else if (holder == QLatin1String("gnome-session")) {
        QCOMPARE(args, (QVariantList{QStringLiteral("Tocsinet"), kWindow, request.why, flags}));
    } else {
        QCOMPARE(args, (QVariantList{QStringLiteral("Tocsinet"), request.why}));
    }
}

void TestFreedesktopInhibitor::takesTheFirstServiceThatAnswers_data()
{
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<bool>("screenOn");
    QTest::addColumn<bool>("noSuspend");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<quint32>("flags");
    const QStringList all{"portal", "gnome-session", "screensaver"};
    QTest::newRow("portal: screen and suspend") << all << true << true << "portal" << 12u;
    QTest::newRow("portal: screen") << QStringList{"portal"} << true << false << "portal" << 8u;
    QTest::newRow("portal: suspend") << QStringList{"portal"} << false << true << "portal" << 4u;
    QTest::newRow("gnome-session: screen and suspend")
        << QStringList{"gnome-session", "screensaver"} << true << true << "gnome-session" << 12u;
    QTest::newRow("gnome-session: screen") << QStringList{"gnome-session"} << true << false << "gnome-session" << 8u;
    QTest::newRow("portal refuses: gnome-session")
        << QStringList{"refusing-portal", "gnome-session"} << true << true << "gnome-session" << 12u;
    QTest::newRow("screensaver: screen and suspend")
        << QStringList{"screensaver"} << true << true << "screensaver" << 0u;
    QTest::newRow("portal refuses: screensaver")
        << QStringList{"refusing-portal", "screensaver"} << true << false << "screensaver" << 0u;
    QTest::newRow("screensaver: suspend") << QStringList{"screensaver"} << false << true << "" << 0u;
    QTest::newRow("none") << QStringList{} << true << true << "" << 0u;
}

// A request is held by the first service that takes it, replaced by the
// next request and given back when a request asks for nothing.
void TestFreedesktopInhibitor::takesTheFirstServiceThatAnswers()
{
    QFETCH(QStringList, services);
    QFETCH(bool, screenOn);
    QFETCH(bool, noSuspend);
    QFETCH(QString, holder);
    QFETCH(quint32, flags);
    start(services);
    FreedesktopInhibitor inhibitor(m_bus->address(), false);
    QSignalSpy settled(&inhibitor, &DesktopInhibitor::settled);
    QSignalSpy changed(&inhibitor, &DesktopInhibitor::holderChanged);

    const InhibitRequest first{screenOn, noSuspend, kWindow, QStringLiteral("Alarm set for 05:15 AM")};
    inhibitor.request(first);
    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(settled[0][0].toString(), holder);
    QCOMPARE(inhibitor.holder(), holder);
    if (holder.isEmpty()) {
        QVERIFY(changed.isEmpty());
        for (const auto& [name, mock] : m_mocks)
            QCOMPARE(openHolds(name), QList<int>{});
        return;
    }
    QCOMPARE(changed.size(), 1);
    checkInhibit(holder, 1, first, flags);
    QCOMPARE(openHolds(holder), QList<int>{1});

    const InhibitRequest second{screenOn, noSuspend, kWindow, QStringLiteral("Alarm set for 06:30 AM")};
    inhibitor.request(second);
    QTRY_COMPARE(settled.size(), 2);
    QCOMPARE(settled[1][0].toString(), holder);
    checkInhibit(holder, 2, second, flags);
    QTRY_COMPARE(openHolds(holder), QList<int>{2});

    inhibitor.request({});
    QCOMPARE(settled.size(), 3);
    QCOMPARE(settled[2][0].toString(), QString());
    QCOMPARE(inhibitor.holder(), QString());
    QCOMPARE(changed.last()[0].toString(), QString());
    QTRY_COMPARE(openHolds(holder), QList<int>{});
}

void TestFreedesktopInhibitor::answerToAReplacedRequestIsGivenBack_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("then");
    for (const char* holder : {"portal", "gnome-session", "screensaver"}) {
        for (const char* then : {"replaced", "released", "destroyed"})
            QTest::addRow("%s, %s", holder, then) << holder << then;
    }
}

// The service has the first request but has not answered yet when the
// request is replaced, released or its inhibitor destroyed: the answer is
// given back as it comes, and only the latest request stays held.
void TestFreedesktopInhibitor::answerToAReplacedRequestIsGivenBack()
{
    QFETCH(QString, holder);
    QFETCH(QString, then);
    start({holder}, true);
    auto inhibitor = std::make_unique<FreedesktopInhibitor>(m_bus->address(), false);
    QSignalSpy settled(inhibitor.get(), &DesktopInhibitor::settled);
    bool pending = false;
    m_onInhibit = [&] {
        if (then == QLatin1String("replaced"))
            inhibitor->request({true, true, kWindow, QStringLiteral("Alarm set for 06:30 AM")});
        else if (then == QLatin1String("released"))
            inhibitor->request({});
        else
            inhibitor.reset();
        pending = true;
    };
    inhibitor->request({true, true, kWindow, QStringLiteral("Alarm set for 05:15 AM")});
    QTRY_VERIFY(pending);
    QList<int> stillHeld;
    if (then == QLatin1String("replaced")) {
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(settled[0][0].toString(), holder);
        stillHeld = {2};
    }
    QCOMPARE(m_mocks.at(holder)->calls(QStringLiteral("Inhibit")).size(), stillHeld.size() + 1);
    QTRY_COMPARE(openHolds(holder), stillHeld);
    if (inhibitor)
        QCOMPARE(inhibitor->holder(), stillHeld.isEmpty() ? QString() : holder);
}

void TestFreedesktopInhibitor::canKeepScreenOn_data()
{
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<bool>("can");
    QTest::newRow("none") << QStringList{} << false;
    for (const char* service : {"portal", "gnome-session", "screensaver"})
        QTest::newRow(service) << QStringList{service} << true;
}

// Where no X server is (the offscreen platform), only the bus services can.
void TestFreedesktopInhibitor::canKeepScreenOn()
{
    QFETCH(QStringList, services);
    QFETCH(bool, can);
    start(services);
    FreedesktopInhibitor inhibitor(m_bus->address(), true);
    QCOMPARE(inhibitor.canKeepScreenOn(), can);
}

void TestFreedesktopInhibitor::noBusAtAll()
{
    FreedesktopInhibitor inhibitor(QStringLiteral("unix:path=/nonexistent/bus"), true);
    QSignalSpy settled(&inhibitor, &DesktopInhibitor::settled);
    inhibitor.request({true, true, kWindow, QStringLiteral("Alarm set for 05:15 AM")});
    QTRY_COMPARE(settled.size(), 1);
    QCOMPARE(settled[0][0].toString(), QString());
    QVERIFY(!inhibitor.canKeepScreenOn());
}

TOCSINET_TEST_MAIN(TestFreedesktopInhibitor)
#include "test_freedesktop_inhibitor.moc"
