// The desktop inhibitor against python-dbusmock stand-ins for the desktop
// portal, GNOME's session manager and the freedesktop screen saver on a
// private session bus: which service takes a request, with what, and that
// every hold is given back, answers to replaced requests too.

#include "dbus_mock.h"
#include "platform/freedesktop_inhibitor.h"
#include "platform/session_bus.h"
#include "test_main.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

constexpr quint32 kWindow = 0x2a00007;
constexpr quint32 kIdle = 8;
constexpr quint32 kSuspend = 4;
// How long a portal that never answers is waited for in these tests.
constexpr int kPortalAnswerMs = 300;

// The portal's Inhibit makes its request object where the real portal does
// (from the caller's name and handle token), answers with it, and tells its
// answer a moment later in the request's Response, as the real portal does
// once its back end has answered. SENDER and ANSWER are filled in; ANSWER is
// Python that gives the response code from `flags`.
const QString kPortalInhibit = QStringLiteral(R"(path = '/org/freedesktop/portal/desktop/request/SENDER/' + args[2]['handle_token']
self.AddObject(path, 'org.freedesktop.portal.Request', {}, [('Close', '', '', '')])
flags = args[1]
code = ANSWER
request = objects[path]
from gi.repository import GLib
if code is not None:
    GLib.timeout_add(20, lambda request=request, code=code: request.EmitSignal('org.freedesktop.portal.Request', 'Response', 'ua{sv}', [dbus.UInt32(code), dbus.Dictionary({}, signature='sv')]) and False)
ret = dbus.ObjectPath(path)
)");
const QString kError =
    QStringLiteral("raise dbus.exceptions.DBusException('not here', name='org.freedesktop.DBus.Error.AccessDenied')");
const QString kCookie = QStringLiteral("ret = dbus.UInt32(100 + len(self.GetMethodCalls('Inhibit')))");
// A busy service: the answer comes half a second after the call.
const QString kLate = QStringLiteral("time.sleep(0.5)\n");

// The portals played here, by how their back end answers (Python of `flags`;
// None: never).
const std::map<QString, QString> kPortalAnswers{
    {QStringLiteral("portal"), QStringLiteral("0")},
    // GNOME's back end for an unsandboxed program: no application id, so the
    // session manager refuses even idle.
    {QStringLiteral("refusing-portal"), QStringLiteral("2")},
    // GNOME's back end for a sandboxed one: "Inhibiting other than idle not
    // supported".
    {QStringLiteral("idle-only-portal"), QStringLiteral("0 if flags == 8 else 2")},
    {QStringLiteral("silent-portal"), QStringLiteral("None")},
};

struct ServiceMock {
    const char* holder;
    const char* name;
    const char* path;
    const char* interface;
    const char* inhibitSignature;
    const char* release; // "" for the portal, whose requests are closed
};

const std::map<QString, ServiceMock> kServices{
    {QStringLiteral("portal"),
     {"portal", "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Inhibit",
      "sua{sv}", ""}},
    {QStringLiteral("gnome-session"),
     {"gnome-session", "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "susu",
      "Uninhibit"}},
    {QStringLiteral("screensaver"),
     {"screensaver", "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "ss",
      "UnInhibit"}},
};

QString holderOf(const QString& service)
{
    return service.endsWith(QLatin1String("portal")) ? QStringLiteral("portal") : service;
}

} // namespace

class TestFreedesktopInhibitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void holdsEachNeedWhereItIsHeld_data();
    void holdsEachNeedWhereItIsHeld();
    void answerToAReplacedRequestIsGivenBack_data();
    void answerToAReplacedRequestIsGivenBack();
    void canKeepScreenOn_data();
    void canKeepScreenOn();
    void noBusAtAll();

public slots:
    // dbusmock's report of a call, sent before the mock answers it.
    void methodCalled(const QString& method, const QVariantList& arguments);

private:
    // Starts stand-ins: the portals of kPortalAnswers, "erroring-portal" (its
    // Inhibit fails), "gnome-session", "screensaver"; with `late`, each
    // answers Inhibit half a second late.
    void start(const QStringList& services, bool late = false);
    // The Inhibit calls to `holder` (counted from 1) that hold something and
    // were not given back.
    QList<int> openHolds(const QString& holder) const;
    // The flags (or, for the screen saver, the reason) of each Inhibit call to `holder`.
    QList<QVariantList> inhibitCalls(const QString& holder) const;

    std::unique_ptr<PrivateBus> m_bus;
    std::map<QString, std::unique_ptr<DBusMock>> m_mocks; // by holder
    QString m_portalAnswer;                               // how the portal started answers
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
    m_portalAnswer.clear();
}

void TestFreedesktopInhibitor::methodCalled(const QString& method, const QVariantList&)
{
    if (method == QLatin1String("Inhibit") && m_onInhibit)
        std::exchange(m_onInhibit, {})();
}

void TestFreedesktopInhibitor::start(const QStringList& services, bool late)
{
    // The inhibitor's own connection to the bus, whose name the portal's
    // request paths carry.
    QString sender = sessionBusAt(m_bus->address()).baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    for (const QString& service : services) {
        const QString holder = holderOf(service);
        const ServiceMock& s = kServices.at(holder);
        const QString interface = QString::fromLatin1(s.interface);
        auto mock = std::make_unique<DBusMock>(
            *m_bus, QString::fromLatin1(s.name), QString::fromLatin1(s.path),
            QStringList{QStringLiteral("--session"), QString::fromLatin1(s.name), QString::fromLatin1(s.path), interface});
        QVERIFY2(mock->ok(), s.name);
        QString code = kCookie;
        if (service == QLatin1String("erroring-portal")) {
            code = kError;
        } else if (holder == QLatin1String("portal")) {
            m_portalAnswer = kPortalAnswers.at(service);
            code = QString(kPortalInhibit).replace(QLatin1String("SENDER"), sender).replace(QLatin1String("ANSWER"), m_portalAnswer);
        }
        const QString answer = holder == QLatin1String("portal") ? QStringLiteral("o") : QStringLiteral("u");
        QVERIFY(mock->addMethod(interface, QStringLiteral("Inhibit"), QString::fromLatin1(s.inhibitSignature), answer,
                                (late ? kLate : QString()) + code));
        if (*s.release)
            QVERIFY(mock->addMethod(interface, QString::fromLatin1(s.release), QStringLiteral("u"), {}, {}));
        m_mocks[holder] = std::move(mock);
    }
}

QList<QVariantList> TestFreedesktopInhibitor::inhibitCalls(const QString& holder) const
{
    QList<QVariantList> result;
    for (const QVariantList& call : m_mocks.at(holder)->calls(QStringLiteral("Inhibit"))) {
        if (holder == QLatin1String("portal"))
            result << QVariantList{call.value(0), call.value(1), qdbus_cast<QVariantMap>(call.value(2)).value(QStringLiteral("reason"))};
        else
            result << call;
    }
    return result;
}

QList<int> TestFreedesktopInhibitor::openHolds(const QString& holder) const
{
    const DBusMock& mock = *m_mocks.at(holder);
    const QList<QVariantList> calls = mock.calls(QStringLiteral("Inhibit"));
    QList<quint32> given;
    if (const char* release = kServices.at(holder).release; *release) {
        for (const QVariantList& call : mock.calls(QString::fromLatin1(release)))
            given << call.value(0).toUInt();
    }
    QString sender = sessionBusAt(m_bus->address()).baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    QList<int> open;
    for (int n = 1; n <= calls.size(); ++n) {
        bool held = true;
        if (holder == QLatin1String("portal")) {
            const quint32 flags = calls[n - 1].value(1).toUInt();
            const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                     .arg(sender, qdbus_cast<QVariantMap>(calls[n - 1].value(2))
                                                      .value(QStringLiteral("handle_token"))
                                                      .toString());
            const bool granted = m_portalAnswer == QLatin1String("0")
                                 || (m_portalAnswer.startsWith(QLatin1String("0 if")) && flags == kIdle);
            held = granted && mock.calls(QStringLiteral("Close"), path).isEmpty();
        } else {
            held = !given.contains(quint32(100 + n));
        }
        if (held)
            open << n;
    }
    return open;
}

void TestFreedesktopInhibitor::holdsEachNeedWhereItIsHeld_data()
{
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<bool>("sandboxed");
    QTest::addColumn<bool>("screenOn");
    QTest::addColumn<bool>("noSuspend");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("suspend");
    const QStringList all{"portal", "gnome-session", "screensaver"};
    QTest::newRow("GNOME: the session manager first") << all << false << true << true << "gnome-session" << "gnome-session";
    QTest::newRow("sandboxed: the portal first") << all << true << true << true << "portal" << "portal";
    QTest::newRow("GNOME's portal refuses an unsandboxed program")
        << QStringList{"refusing-portal", "gnome-session"} << true << true << true << "gnome-session" << "gnome-session";
    QTest::newRow("GNOME's portal takes idle only")
        << QStringList{"idle-only-portal", "screensaver"} << false << true << true << "portal" << "";
    QTest::newRow("the portal alone: screen and suspend") << QStringList{"portal"} << false << true << true << "portal"
                                                          << "portal";
    QTest::newRow("the portal alone: suspend") << QStringList{"portal"} << false << false << true << "" << "portal";
    QTest::newRow("the session manager: screen") << QStringList{"gnome-session"} << false << true << false
                                                 << "gnome-session" << "";
    QTest::newRow("portal refuses: screen saver")
        << QStringList{"refusing-portal", "screensaver"} << false << true << true << "screensaver" << "";
    QTest::newRow("portal errs: screen saver")
        << QStringList{"erroring-portal", "screensaver"} << false << true << false << "screensaver" << "";
    QTest::newRow("portal never answers: screen saver")
        << QStringList{"silent-portal", "screensaver"} << false << true << true << "screensaver" << "";
    QTest::newRow("sandboxed on GNOME: idle by the portal, suspend by the session manager")
        << QStringList{"idle-only-portal", "gnome-session"} << true << true << true << "portal" << "gnome-session";
    QTest::newRow("screen saver: suspend") << QStringList{"screensaver"} << false << false << true << "" << "";
    QTest::newRow("none") << QStringList{} << false << true << true << "" << "";
}

// Each need (the screen, suspend) is held by the first service that really
// takes it, replaced by the next request and given back when a request asks
// for nothing.
void TestFreedesktopInhibitor::holdsEachNeedWhereItIsHeld()
{
    QFETCH(QStringList, services);
    QFETCH(bool, sandboxed);
    QFETCH(bool, screenOn);
    QFETCH(bool, noSuspend);
    QFETCH(QString, screen);
    QFETCH(QString, suspend);
    start(services);
    using Reach = FreedesktopInhibitor::Reach;
    FreedesktopInhibitor inhibitor(m_bus->address(), false, sandboxed ? Reach::Sandboxed : Reach::Direct, kPortalAnswerMs);
    QSignalSpy settled(&inhibitor, &DesktopInhibitor::settled);
    const QString holder = screen == suspend || suspend.isEmpty() ? screen
                           : screen.isEmpty()                    ? suspend
                                                                 : screen + QLatin1Char('+') + suspend;

    for (const QString& why : {QStringLiteral("Alarm set for 05:15 AM"), QStringLiteral("Alarm set for 06:30 AM")}) {
        const int before = int(settled.size());
        inhibitor.request({screenOn, noSuspend, kWindow, why});
        QTRY_COMPARE_WITH_TIMEOUT(settled.size(), before + 1, 5000);
        QCOMPARE(settled.last()[0].toString(), holder);
        QCOMPARE(inhibitor.holder(), holder);
        QCOMPARE(inhibitor.screenHolder(), screen);
        QCOMPARE(inhibitor.suspendHolder(), suspend);
        // What the holders were asked last, and that they hold just that.
        for (const auto& [need, flag, by] : {std::tuple{QStringLiteral("screen"), kIdle, screen},
                                                std::tuple{QStringLiteral("suspend"), kSuspend, suspend}}) {
            if (by.isEmpty())
                continue;
            const QList<QVariantList> calls = inhibitCalls(by);
            const auto asked = std::find_if(calls.rbegin(), calls.rend(), [&](const QVariantList& call) {
                return by == QLatin1String("screensaver") || call.value(by == QLatin1String("portal") ? 1 : 3).toUInt() == flag;
            });
            QVERIFY2(asked != calls.rend(), qPrintable(need));
            if (by == QLatin1String("portal"))
                QCOMPARE(*asked, (QVariantList{QString(), flag, why})); // no X11 window to name offscreen
            else if (by == QLatin1String("gnome-session"))
                QCOMPARE(*asked, (QVariantList{QStringLiteral("net.tocsinet.Tocsinet"), 0u, why, flag})); // nor here
            else
                QCOMPARE(*asked, (QVariantList{QStringLiteral("Tocsinet"), why}));
        }
        for (const auto& [name, mock] : m_mocks) {
            const int held = int(screen == name) + int(suspend == name);
            QTRY_COMPARE(openHolds(name).size(), held);
        }
    }

    inhibitor.request({});
    QCOMPARE(settled.last()[0].toString(), QString());
    QCOMPARE(inhibitor.holder(), QString());
    for (const auto& [name, mock] : m_mocks)
        QTRY_COMPARE(openHolds(name), QList<int>{});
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
    auto inhibitor = std::make_unique<FreedesktopInhibitor>(m_bus->address(), false,
                                                            FreedesktopInhibitor::Reach::Direct, kPortalAnswerMs * 10);
    QSignalSpy settled(inhibitor.get(), &DesktopInhibitor::settled);
    bool pending = false;
    m_onInhibit = [&] {
        if (then == QLatin1String("replaced"))
            inhibitor->request({true, false, kWindow, QStringLiteral("Alarm set for 06:30 AM")});
        else if (then == QLatin1String("released"))
            inhibitor->request({});
        else
            inhibitor.reset();
        pending = true;
    };
    inhibitor->request({true, false, kWindow, QStringLiteral("Alarm set for 05:15 AM")});
    QTRY_VERIFY(pending);
    QList<int> stillHeld;
    if (then == QLatin1String("replaced")) {
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(settled.last()[0].toString(), holder);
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
