/*
 * Checks ScreenSaverMonitor against a live X server by changing that server's screen-saver
 * settings with xset and reading what the monitor reports. initTestCase points DISPLAY at the test
 * server, or skips or fails the whole case when none exists. Each test then builds its own
 * monitor, drives xset, and checks isSet, isRunning and the runningChanged signal.
 */
#include "platform/screen_saver.h"
#include "test_main.h"

#include <QProcess>
#include <QtTest>

using namespace tocsinet;

// The real screen-saver probe against a private X server (Xvfb), driven with
// xset, with Qt on that server as the program runs there. scripts/test.sh
// starts the server and names it in TOCSINET_TEST_DISPLAY.
class TestX11ScreenSaver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void setAndUnset();
    void runningFollowsActivation();

private:
    void xset(const QStringList& args);
    QByteArray m_display;
};

void TestX11ScreenSaver::initTestCase()
{
    m_display = qgetenv("TOCSINET_TEST_DISPLAY");
    // Requiring X11 turns a missing server into a failure, so a required run cannot pass by
    // skipping.
    if (m_display.isEmpty() && qEnvironmentVariableIsSet("TOCSINET_REQUIRE_X11"))
        QFAIL("scripts/test.sh could not start its X server");
    if (m_display.isEmpty())
        QSKIP("no test X server (run through scripts/test.sh)");
    qputenv("DISPLAY", m_display);
}

void TestX11ScreenSaver::xset(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("xset"), QStringList{QStringLiteral("-display"), QString::fromLatin1(m_display)} + args);
    // A failed check here returns only from xset; the calling test goes on to its next step.
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
}

void TestX11ScreenSaver::setAndUnset()
{
    ScreenSaverMonitor monitor;
    xset({"s", "600"});
    QVERIFY(monitor.isSet());
    xset({"s", "off"});
    QVERIFY(!monitor.isSet());
}

void TestX11ScreenSaver::runningFollowsActivation()
{
    ScreenSaverMonitor monitor;
    QSignalSpy changes(&monitor, &ScreenSaverMonitor::runningChanged);
    xset({"s", "600"});
    // Resetting restarts the idle timer, so the saver is not already running before the explicit
    // activate.
    xset({"s", "reset"});
    QVERIFY(!monitor.isRunning());
    xset({"s", "activate"});
    // The monitor learns of the activation asynchronously, so this polls for up to three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(monitor.isRunning(), 3000);
    QVERIFY(!changes.isEmpty());
    // The last emitted signal must carry true, so the final change seen is into running.
    QCOMPARE(changes.last().first().toBool(), true);
    xset({"s", "reset"});
    QTRY_VERIFY_WITH_TIMEOUT(!monitor.isRunning(), 3000);
    // Turning the saver off leaves the server as the next test expects to find it.
    xset({"s", "off"});
}

TOCSINET_X11_TEST_MAIN(TestX11ScreenSaver)
#include "test_x11_screen_saver.moc"
