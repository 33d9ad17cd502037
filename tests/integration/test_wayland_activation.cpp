// A window asked forward with an xdg-activation token on the real sway, as
// the program asks for its ringing alarm with the token that the
// notification daemon hands it for the user's click (activateWith): Qt
// natively on the session's Wayland display, sway's own tree (swaymsg)
// telling what became of the window. Run by tests/desktop/run_in_sway.sh in
// the session that the sway desktop tests share.

#include "platform/window_hints.h"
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
#include <xdg-activation-v1-client-protocol.h>

#include <cstring>
#include <memory>
#include <optional>

using namespace tocsinet;

namespace {

const QString kTitle = QStringLiteral("Activation under test");

QByteArray swaymsg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    process.waitForFinished(5000);
    return process.readAllStandardOutput();
}

std::optional<QJsonObject> viewTitled(const QJsonObject& node)
{
    if (node.value(QStringLiteral("name")).toString() == kTitle && node.contains(QStringLiteral("urgent")))
        return node;
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<QJsonObject> view = viewTitled(child.toObject()))
                return view;
        }
    }
    return std::nullopt;
}

// What sway shows of our window: "urgent", "focused", "shown" or "hidden"
// (on a workspace not shown), or "no view".
QString state()
{
    const std::optional<QJsonObject> view =
        viewTitled(QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")})).object());
    if (!view)
        return QStringLiteral("no view");
    if (view->value(QStringLiteral("urgent")).toBool())
        return QStringLiteral("urgent");
    if (view->value(QStringLiteral("focused")).toBool())
        return QStringLiteral("focused");
    return view->value(QStringLiteral("visible")).toBool() ? QStringLiteral("shown") : QStringLiteral("hidden");
}

struct Minting {
    xdg_activation_v1* activation = nullptr;
    QString token;
};

void onGlobal(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t)
{
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        static_cast<Minting*>(data)->activation =
            static_cast<xdg_activation_v1*>(wl_registry_bind(registry, id, &xdg_activation_v1_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

void onDone(void* data, xdg_activation_token_v1*, const char* token)
{
    static_cast<Minting*>(data)->token = QString::fromUtf8(token);
}

const xdg_activation_token_v1_listener kTokenListener = {onDone};

// A token handed out by sway, asked for on a connection of our own, as
// another program (the notification daemon) asks for one and passes it on.
QString tokenFromSway()
{
    std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr), wl_display_disconnect);
    if (!display)
        return {};
    Minting minting;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &minting);
    wl_display_roundtrip(display.get());
    if (minting.activation) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(minting.activation);
        xdg_activation_token_v1_add_listener(token, &kTokenListener, &minting);
        xdg_activation_token_v1_set_app_id(token, "net.tocsinet.Tocsinet");
        xdg_activation_token_v1_commit(token);
        wl_display_roundtrip(display.get());
        xdg_activation_token_v1_destroy(token);
        xdg_activation_v1_destroy(minting.activation);
    }
    wl_registry_destroy(registry);
    return minting.token;
}

} // namespace

class TestWaylandActivation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void activatedWithToken_data();
    void activatedWithToken();
};

void TestWaylandActivation::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY2(!qEnvironmentVariableIsEmpty("SWAYSOCK"), "run in a sway session");
    QVERIFY(!tokenFromSway().isEmpty());
}

// The window waits on a workspace the user does not look at. With a token
// of sway's, sway does what its focus_on_window_activation says, by default
// "urgent": the window is marked urgent (and its workspace with it), not
// shown; a token sway never gave changes nothing.
void TestWaylandActivation::activatedWithToken_data()
{
    QTest::addColumn<bool>("swaysToken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sway's token") << true << "urgent";
    QTest::newRow("a token sway never gave") << false << "hidden";
}

void TestWaylandActivation::activatedWithToken()
{
    QFETCH(bool, swaysToken);
    QFETCH(QString, expected);
    QWidget window;
    window.setWindowTitle(kTitle);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE_WITH_TIMEOUT(state(), QStringLiteral("focused"), 10000);
    swaymsg({QStringLiteral("[title=\"^%1$\"] move container to workspace 2").arg(kTitle)});
    QTRY_COMPARE_WITH_TIMEOUT(state(), QStringLiteral("hidden"), 10000);

    activateWith(&window, swaysToken ? tokenFromSway() : QStringLiteral("tocsinet-made-up"));
    // The compositor has had the request before it is asked.
    wl_display_roundtrip(static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display")));
    QCOMPARE(state(), expected);
}

TOCSINET_TEST_MAIN(TestWaylandActivation)

#include "test_wayland_activation.moc"
