// The compositor held awake on a window's surface, on the real sway: Qt
// natively on the session's Wayland display, and sway's own tree (swaymsg)
// telling whether an idle inhibitor of ours holds the outputs for the
// window's view. Run by tests/desktop/test_sway_idle_inhibitor.sh in the
// session that the sway desktop tests share.

#include "platform/freedesktop_inhibitor.h"
#include "platform/wayland_idle_inhibitor.h"
#include "test_main.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWidget>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <optional>

using namespace tocsinet;

namespace {

const QString kTitle = QStringLiteral("Idle inhibitor under test");

// The view of that title in sway's tree, or none.
std::optional<QJsonObject> viewTitled(const QJsonObject& node, const QString& title)
{
    if (node.value(QStringLiteral("name")).toString() == title && node.contains(QStringLiteral("inhibit_idle")))
        return node;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<QJsonObject> view = viewTitled(child.toObject(), title))
                return view;
        }
    }
    return std::nullopt;
}

std::optional<QJsonObject> ourView()
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!swaymsg.waitForFinished(5000))
        return std::nullopt;
    return viewTitled(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object(), kTitle);
}

// What sway says of our window: "held" (visible, and held awake for it),
// "not held", or "no view".
QString held()
{
    const std::optional<QJsonObject> view = ourView();
    if (!view || !view->value(QStringLiteral("visible")).toBool())
        return QStringLiteral("no view");
    return view->value(QStringLiteral("inhibit_idle")).toBool() ? QStringLiteral("held") : QStringLiteral("not held");
}

// Everything sent so far has reached the compositor.
void roundTrip()
{
    wl_display_roundtrip(static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")));
}

} // namespace

class TestWaylandIdleInhibitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsWhileShown_data();
    void holdsWhileShown();
    void desktopInhibitorAsksTheCompositor();
};

void TestWaylandIdleInhibitor::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(!qEnvironmentVariableIsEmpty("SWAYSOCK"), "run in a sway session");
    QVERIFY(WaylandIdleInhibitor().available());
}

// A window held before it is shown is held once its surface is made; one
// hidden and shown again gets a new surface, and is held on it; one let go
// is not held, shown again or not.
void TestWaylandIdleInhibitor::holdsWhileShown_data()
{
    QTest::addColumn<bool>("heldBeforeShown");
    QTest::addColumn<bool>("shownAgain");
    QTest::addColumn<bool>("letGo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("held on a shown window") << false << false << false << "held";
    QTest::newRow("held before it is shown") << true << false << false << "held";
    QTest::newRow("hidden and shown again") << false << true << false << "held";
    QTest::newRow("let go") << false << false << true << "not held";
    QTest::newRow("let go, hidden and shown again") << false << true << true << "not held";
}

void TestWaylandIdleInhibitor::holdsWhileShown()
{
    QFETCH(bool, heldBeforeShown);
    QFETCH(bool, shownAgain);
    QFETCH(bool, letGo);
    QFETCH(QString, expected);
    QWidget window;
    window.setWindowTitle(kTitle);
    window.resize(200, 100);
    window.winId();
    WaylandIdleInhibitor inhibitor;
    if (heldBeforeShown)
        inhibitor.hold(window.windowHandle());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!heldBeforeShown)
        inhibitor.hold(window.windowHandle());
    QTRY_COMPARE_WITH_TIMEOUT(held(), QStringLiteral("held"), 10000);
    if (letGo)
        inhibitor.hold(nullptr);
    if (shownAgain) {
        window.hide();
        QTRY_COMPARE_WITH_TIMEOUT(held(), QStringLiteral("no view"), 10000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The compositor has had every request before it is asked.
    roundTrip();
    QTRY_COMPARE_WITH_TIMEOUT(held(), expected, 10000);
}

// The program's desktop inhibitor, with no bus to ask (as on sway, where
// none of the bus's services is): the compositor alone keeps the screen on
// for the shown clock, and lets it go when nothing is asked.
void TestWaylandIdleInhibitor::desktopInhibitorAsksTheCompositor()
{
    QWidget window;
    window.setWindowTitle(kTitle);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FreedesktopInhibitor desktop(QStringLiteral("unix:path=/nonexistent/bus"));
    QVERIFY(desktop.canKeepScreenOn());
    desktop.request({true, false, 0, QStringLiteral("Showing the clock"), window.windowHandle()});
    QCOMPARE(desktop.holder(), QStringLiteral("idle-inhibit"));
    QTRY_COMPARE_WITH_TIMEOUT(held(), QStringLiteral("held"), 10000);
    desktop.request({});
    QCOMPARE(desktop.holder(), QString());
    roundTrip();
    QCOMPARE(held(), QStringLiteral("not held"));
}

TOCSINET_TEST_MAIN(TestWaylandIdleInhibitor)

#include "test_wayland_idle_inhibitor.moc"
