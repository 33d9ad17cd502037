// A window that asks for attention long after the user last touched it, on a
// private Xvfb: under openbox it becomes the active window at once, and never
// carries the urgency hint; without a window manager it says it wants the
// user a second later (the grace runs in virtual time), until it is active.
// Its user time is the server's time of now.

#include "platform/window_hints.h"
#include "test_main.h"
#include "virtual_time.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <vector>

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
    void windowsAskedTogetherComeAsOne();
    void withoutAWindowManagerOnlyAsks();

private:
    Window activeWindow() { return property32(m_x, DefaultRootWindow(m_x), "_NET_ACTIVE_WINDOW", XA_WINDOW); }
    unsigned long userTime(const QWidget& window);
    bool urgent(const QWidget& window);
    void showApart(QWidget& first, QWidget& second);
    bool stackedAbove(const QWidget& upper, const QWidget& lower);

    Display* m_x = nullptr;
    VirtualTime m_time{QDateTime(QDate(2026, 12, 14), QTime(7, 0))};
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

// Without a window manager the windows are the root's own children, listed
// from the bottom up.
bool TestWindowAttention::stackedAbove(const QWidget& upper, const QWidget& lower)
{
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count))
        return false;
    const std::vector<Window> stack(children, children + count);
    XFree(children);
    const auto at = [&stack](const QWidget& window) {
        return std::find(stack.begin(), stack.end(), Window(window.winId())) - stack.begin();
    };
    return at(upper) < qsizetype(count) && at(lower) < at(upper);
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

    demandAttention(&clock, m_time);
    QVERIFY(!urgent(clock));
    QVERIFY(userTime(clock) > userTime(other));
    QTRY_COMPARE(activeWindow(), Window(clock.winId()));
    QTRY_VERIFY(clock.isActiveWindow());
    m_time.advance(1000);
    QVERIFY(!urgent(clock));
}

// The clock and then its panel are asked for: the panel ends up with the
// keyboard, and the clock, which had it only for a moment, is not marked.
void TestWindowAttention::windowsAskedTogetherComeAsOne()
{
    QWidget clock, panel;
    showApart(clock, panel);
    QVERIFY(userClick(*g_display, &panel, QPoint(20, 20))); // not where the pointer is
    QTRY_VERIFY(panel.isActiveWindow());
    QWidget other;
    other.setGeometry(40, 400, 300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(userClick(*g_display, &other));
    QTRY_VERIFY(other.isActiveWindow());

    demandAttention(&clock, m_time);
    demandAttention(&panel, m_time);
    QTRY_COMPARE(activeWindow(), Window(panel.winId()));
    QTRY_VERIFY(panel.isActiveWindow());
    m_time.advance(1000);
    QVERIFY(!urgent(clock));
    QVERIFY(!urgent(panel));
}

// With nobody to answer the request, the window raises itself and, a second
// later, takes the urgency hint, which stays until the window is activated
// some other way; asking through a child widget asks for its window.
void TestWindowAttention::withoutAWindowManagerOnlyAsks()
{
    QCOMPARE(g_display->run(QStringLiteral("openbox"), {QStringLiteral("--exit")}), 0);
    QTRY_COMPARE(XGetSelectionOwner(m_x, XInternAtom(m_x, "WM_S0", False)), Window(None));

    QWidget clock, other;
    auto* face = new QWidget(&clock);
    showApart(clock, other);
    other.raise();
    QTRY_VERIFY(stackedAbove(other, clock));
    other.activateWindow();
    QTRY_VERIFY(other.isActiveWindow());
    const unsigned long before = userTime(clock);

    demandAttention(face, m_time);
    QVERIFY(userTime(clock) > before);
    QTRY_VERIFY(stackedAbove(clock, other));
    QCoreApplication::processEvents();
    QVERIFY(other.isActiveWindow());
    QVERIFY(!urgent(clock));
    m_time.advance(999);
    QVERIFY(!urgent(clock));
    m_time.advance(1);
    QVERIFY(urgent(clock));

    clock.activateWindow();
    QTRY_VERIFY(clock.isActiveWindow());
    QTRY_VERIFY(!urgent(clock));
    // Asked again while active, it does not raise a hint nothing would clear.
    demandAttention(&clock, m_time);
    m_time.advance(1000);
    QVERIFY(!urgent(clock));
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QStringList desktop{QStringLiteral("openbox")}, tools{QStringLiteral("xdotool")};
    return runOnPrivateDisplay<QApplication, TestWindowAttention>(argc, argv, g_display, QStringLiteral("1024x768"),
                                                                  desktop, tools, "the window attention tests");
}

#include "test_window_attention.moc"
