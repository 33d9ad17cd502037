#include "about/about_window.h"
#include "app/program.h"
#include "clock/clock_window.h"
#include "controls.h"
#include "startup/welcome_window.h"
#include "test_main.h"
#include "test_rig.h"

#include <QApplication>
#include <QtTest>

#include "x11_probe.h" // X11 last: its macros clash with Qt names

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// _MOTIF_WM_HINTS as the program set it: functions and decorations.
QPair<long, long> motifHints(Display* display, WId window)
{
    const QList<unsigned long> values = propertyValues(display, Window(window), "_MOTIF_WM_HINTS",
                                                       XInternAtom(display, "_MOTIF_WM_HINTS", False), 5);
    if (values.size() < 3)
        return {-1, -1};
    return {long(values[1]), long(values[2])};
}

constexpr long kMwmFuncMinimize = 1L << 3, kMwmFuncMaximize = 1L << 4, kMwmFuncResize = 1L << 1;
constexpr long kMwmDecorMinimize = 1L << 5, kMwmDecorMaximize = 1L << 6;

} // namespace

PrivateDisplay* g_display = nullptr;

// The welcome and About windows under a real window manager (openbox on a
// private Xvfb): fixed size, no maximising, the welcome window not movable,
// neither in the task bar; the clock window keeps its task-bar entry.
class TestWindowHints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void welcomeAndAbout();

private:
    QStringList managedActions(QWidget* window);
    void checkFixedBox(QWidget* window, bool movable);
    QPoint placeOnScreen(QWidget* window);
    QPoint dragWithAlt(QWidget* window);

    Display* m_display = nullptr;
};

void TestWindowHints::initTestCase()
{
    m_display = XOpenDisplay(qPrintable(g_display->display()));
    QVERIFY(m_display);
}

void TestWindowHints::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

// The actions the window manager allows, once it manages the window.
QStringList TestWindowHints::managedActions(QWidget* window)
{
    QStringList actions;
    const bool managed = QTest::qWaitFor(
        [&] {
            actions = atomNames(m_display, Window(window->winId()), "_NET_WM_ALLOWED_ACTIONS");
            return !actions.isEmpty();
        },
        10000);
    return managed ? actions : QStringList();
}

QPoint TestWindowHints::placeOnScreen(QWidget* window)
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, Window(window->winId()), DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y};
}

// Drags the window by its title bar with Alt held, as openbox lets a user
// move any movable window (the pauses are the user's hand), and returns how
// far it went once openbox has handled the whole drag.
QPoint TestWindowHints::dragWithAlt(QWidget* window)
{
    const QPoint before = placeOnScreen(window);
    const int status = g_display->run(
        QStringLiteral("xdotool"),
        QStringLiteral("mousemove --window %1 100 20 keydown alt mousedown 1 sleep 0.2 "
                       "mousemove_relative 50 40 sleep 0.2 mousemove_relative 50 40 sleep 0.2 "
                       "mouseup 1 keyup alt")
            .arg(window->winId())
            .split(QLatin1Char(' ')));
    if (status != 0 || !roundTripThroughWindowManager(m_display))
        return {-1, -1};
    return placeOnScreen(window) - before;
}

void TestWindowHints::checkFixedBox(QWidget* window, bool movable)
{
    const QStringList actions = managedActions(window);
    QVERIFY2(!actions.isEmpty(), "the window manager never managed the window");
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
    QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
    QCOMPARE(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")), movable);
    const QStringList state = atomNames(m_display, Window(window->winId()), "_NET_WM_STATE");
    QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(state.join(' ')));
    QVERIFY(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")));
    // Openbox keeps a minimise action on every normal window whatever the
    // hints say; window managers that follow the Motif hints find none.
    const auto [functions, decorations] = motifHints(m_display, window->winId());
    QVERIFY(functions >= 0);
    QCOMPARE(functions & (kMwmFuncMinimize | kMwmFuncMaximize | kMwmFuncResize), 0L);
    QCOMPARE(decorations & (kMwmDecorMinimize | kMwmDecorMaximize), 0L);
}

void TestWindowHints::welcomeAndAbout()
{
    Rig rig;
    Program program(rig.platform);
    WelcomeWindow* welcome = program.start();
    checkFixedBox(welcome, false);
    QCOMPARE(dragWithAlt(welcome), QPoint(0, 0));

    QPointer<AboutWindow> about;
    AboutWindow::open(rig.platform, about);
    checkFixedBox(about, true);
    QCOMPARE(dragWithAlt(about), QPoint(100, 80));
    // Shown again after hiding, it is still kept out of the task bar.
    about->hide();
    QTRY_VERIFY(atomNames(m_display, about->winId(), "_NET_WM_STATE").isEmpty());
    about->show();
    QTRY_VERIFY_WITH_TIMEOUT(atomNames(m_display, about->winId(), "_NET_WM_STATE")
                                 .contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")),
                             5000);
    delete about;

    QTest::mouseClick(find(welcome, "Command1"), Qt::LeftButton);
    ClockWindow* clock = program.clockWindow(1024);
    QVERIFY(clock);
    QVERIFY(!managedActions(clock).isEmpty());
    QVERIFY(!atomNames(m_display, clock->winId(), "_NET_WM_STATE").contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QStringList desktop{QStringLiteral("openbox")}, tools{QStringLiteral("xdotool")};
    return runOnPrivateDisplay<QApplication, TestWindowHints>(argc, argv, g_display, QStringLiteral("1024x768"),
                                                              desktop, tools, "the window manager tests");
}

#include "test_window_hints.moc"
