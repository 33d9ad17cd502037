// The program's windows under a real window manager (openbox on a private
// Xvfb), clicked with real pointer events so that the window manager sees
// the clicks as a user's: the panel comes forward when it should, above the
// clock window that the click itself raised.

#include "program_driver.h"
#include "test_main.h"

#include <QProcess>

#include "x11_probe.h" // X11 last: its macros clash with Qt names

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

PrivateDisplay* g_display = nullptr;

// The client windows bottom to top, as the window manager stacks them.
QList<WId> stacking()
{
    Display* x = XOpenDisplay(qPrintable(g_display->display()));
    QList<WId> windows;
    for (unsigned long id : propertyValues(x, DefaultRootWindow(x), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        windows << WId(id);
    XCloseDisplay(x);
    return windows;
}

bool above(const QWidget* upper, const QWidget* lower)
{
    const QList<WId> order = stacking();
    const qsizetype u = order.indexOf(upper->winId()), l = order.indexOf(lower->winId());
    return u >= 0 && l >= 0 && u > l;
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void brightnessBringsThePanelOverTheClock();
};

// After an arming with sound check the panel stands behind the clock window
// as soon as the user clicks the clock; a brightness button then brings the
// panel over it again.
void TestWindowManager::brightnessBringsThePanelOverTheClock()
{
    ProgramDriver d(1024);
    d.rig.probe.screen = QSize(1024, 768);
    d.start();
    QVERIFY(QTest::qWaitForWindowExposed(d.program.welcome()));
    QVERIFY(userClick(*g_display, find(d.program.welcome(), QStringLiteral("Command1"))));
    QTRY_VERIFY(d.clock() && d.clock()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(d.clock()));
    QTRY_VERIFY(d.panel() && d.panel()->isVisible());
    QTRY_VERIFY(above(d.clock(), d.panel()));

    QVERIFY(userClick(*g_display, d.onClock<TextArea>("Alarmcoverstarttext")->viewport()));
    QTRY_VERIFY(above(d.panel(), d.clock()));
    d.pickDefaultSound();
    d.typeTime(QStringLiteral("7:00 am"));
    d.setAlarm();
    QVERIFY(d.armed());

    // A click on the clock's face raises the clock over the panel.
    QVERIFY(userClick(*g_display, d.clock(), QPoint(20, 20)));
    QTRY_VERIFY(above(d.clock(), d.panel()));
    QVERIFY(userClick(*g_display, d.onClock("Medium1024")));
    QTRY_VERIFY(above(d.panel(), d.clock()));
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QStringList desktop{QStringLiteral("openbox")}, tools{QStringLiteral("xdotool")};
    return runOnPrivateDisplay<QApplication, TestWindowManager>(argc, argv, g_display, QStringLiteral("1024x768"),
                                                                desktop, tools, "the window manager tests");
}

#include "test_window_manager.moc"
