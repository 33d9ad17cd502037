// A window that asks for attention long after the user last touched it, on a
// private Xvfb: under openbox it becomes the active window at once; without a
// window manager it says it wants the user. Either way it carries the urgency
// hint until it is active, and its user time is the server's time of now.

#include "platform/window_hints.h"
#include "test_main.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include "x11_probe.h" // X11 last: its macros clash with Qt names

#include <X11/Xutil.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

PrivateDisplay* g_display = nullptr;

} // namespace

class TestWindowAttention : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void comesForwardUnderAWindowManager();
    void withoutAWindowManagerOnlyAsks();

private:
    Window activeWindow() { return property32(m_x, DefaultRootWindow(m_x), "_NET_ACTIVE_WINDOW", XA_WINDOW); }
    unsigned long userTime(const QWidget& window);
    bool urgent(const QWidget& window);
    void showApart(QWidget& first, QWidget& second);

    Display* m_x = nullptr;
};

void TestWindowAttention::initTestCase()
{
    m_x = XOpenDisplay(qPrintable(g_display->display()));
    QVERIFY(m_x);
}

void TestWindowAttention::cleanupTestCase()
{
    if (m_x)
        XCloseDisplay(m_x);
}

// _NET_WM_USER_TIME, where the window keeps it.
unsigned long TestWindowAttention::userTime(const QWidget& window)
{
    Window holder = property32(m_x, window.winId(), "_NET_WM_USER_TIME_WINDOW", XA_WINDOW);
    return property32(m_x, holder ? holder : window.winId(), "_NET_WM_USER_TIME", XA_CARDINAL);
}

bool TestWindowAttention::urgent(const QWidget& window)
{
    XWMHints* hints = XGetWMHints(m_x, window.winId());
    const bool set = hints && (hints->flags & XUrgencyHint);
    if (hints)
        XFree(hints);
    return set;
}

void TestWindowAttention::showApart(QWidget& first, QWidget& second)
{
    first.setGeometry(40, 60, 300, 200);
    second.setGeometry(500, 60, 300, 200);
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
}

// The user clicks another window; later the first asks for attention and
// comes forward, though its own last input is older than the click.
void TestWindowAttention::comesForwardUnderAWindowManager()
{
    QWidget clock, other;
    showApart(clock, other);
    QVERIFY(userClick(*g_display, &clock));
    QTRY_VERIFY(userTime(clock) != 0);
    QVERIFY(userClick(*g_display, &other));
    QTRY_VERIFY(userTime(other) > userTime(clock));
    QTRY_COMPARE(activeWindow(), Window(other.winId()));
    QTRY_VERIFY(other.isActiveWindow());

    demandAttention(&clock);
    QVERIFY(urgent(clock));
    QVERIFY(userTime(clock) > userTime(other));
    QTRY_COMPARE(activeWindow(), Window(clock.winId()));
    QTRY_VERIFY(clock.isActiveWindow());
    QTRY_VERIFY(!urgent(clock));
}

// With nobody to answer the request, the urgency hint stays until the window
// is activated some other way; asking through a child widget asks for its
// window.
void TestWindowAttention::withoutAWindowManagerOnlyAsks()
{
    QCOMPARE(g_display->run(QStringLiteral("openbox"), {QStringLiteral("--exit")}), 0);
    QTRY_COMPARE(XGetSelectionOwner(m_x, XInternAtom(m_x, "WM_S0", False)), Window(None));

    QWidget clock, other;
    auto* face = new QWidget(&clock);
    showApart(clock, other);
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    const unsigned long before = userTime(clock);

    demandAttention(face);
    QVERIFY(urgent(clock));
    QVERIFY(userTime(clock) > before);
    QCoreApplication::processEvents();
    QVERIFY(other.isActiveWindow());
    QVERIFY(urgent(clock));

    clock.activateWindow();
    QTRY_VERIFY(clock.isActiveWindow());
    QTRY_VERIFY(!urgent(clock));
    // Asked again while active, it does not raise a hint nothing would clear.
    demandAttention(&clock);
    QVERIFY(!urgent(clock));
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QStringList desktop{QStringLiteral("openbox")}, tools{QStringLiteral("xdotool")};
    return runOnPrivateDisplay<QApplication, TestWindowAttention>(argc, argv, g_display, QStringLiteral("1024x768"),
                                                                  desktop, tools, "the window attention tests");
}

#include "test_window_attention.moc"
