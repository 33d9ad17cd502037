// The desktop inhibitor on a real X server of the test's own (Xvfb) with its
// saver set to start after 2 s of no input: while the screen is to stay on
// the saver does not start, and once released it does.

#include "platform/freedesktop_inhibitor.h"
#include "private_display.h"
#include "test_main.h"

#include <QGuiApplication>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

PrivateDisplay* g_display = nullptr;
// No bus here: the X server's saver alone is under test.
const QString kNoBus = QStringLiteral("unix:path=/nonexistent/bus");

// The X server's saver as an observer of our own sees it.
struct SaverState {
    int state = ScreenSaverDisabled;
    unsigned long idleMs = 0;
};

SaverState saverOf(Display* display)
{
    SaverState result;
    if (XScreenSaverInfo* info = XScreenSaverAllocInfo()) {
        if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
            result = {info->state, info->idle};
        XFree(info);
    }
    return result;
}

} // namespace

class TestFreedesktopInhibitorX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void canKeepScreenOn();
    void screenOnHoldsTheSaverOff();

private:
    Display* m_observer = nullptr;
};

void TestFreedesktopInhibitorX11::initTestCase()
{
    m_observer = XOpenDisplay(g_display->display().toLocal8Bit().constData());
    QVERIFY(m_observer);
    QCOMPARE(g_display->run(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("2")}), 0);
}

void TestFreedesktopInhibitorX11::cleanupTestCase()
{
    if (m_observer)
        XCloseDisplay(m_observer);
}

void TestFreedesktopInhibitorX11::canKeepScreenOn()
{
    QVERIFY(FreedesktopInhibitor(kNoBus, true).canKeepScreenOn());
    QVERIFY(!FreedesktopInhibitor(kNoBus, false).canKeepScreenOn());
}

void TestFreedesktopInhibitorX11::screenOnHoldsTheSaverOff()
{
    FreedesktopInhibitor inhibitor(kNoBus, true);
    QCOMPARE(g_display->run(QStringLiteral("xset"), {QStringLiteral("s"), QStringLiteral("reset")}), 0);
    inhibitor.request({true, false, 0, QStringLiteral("Alarm set for 05:15 AM")});
    QTRY_VERIFY_WITH_TIMEOUT(saverOf(m_observer).idleMs >= 3000, 10000);
    QCOMPARE(saverOf(m_observer).state, ScreenSaverOff);
    inhibitor.request({});
    QTRY_COMPARE_WITH_TIMEOUT(saverOf(m_observer).state, ScreenSaverOn, 5000);
}

TOCSINET_TEST_ENTRY(argc, argv)
{
    const QStringList desktop{}, tools{QStringLiteral("xset")};
    return runOnPrivateDisplay<QGuiApplication, TestFreedesktopInhibitorX11>(argc, argv, g_display, QStringLiteral("640x480"),
                                                                             desktop, tools, "the X server's saver");
}

#include "test_freedesktop_inhibitor_x11.moc"
