#pragma once

// A private X server (Xvfb) with a real window manager on it, for the tests
// of window behaviour as a desktop shows it. Started before the application
// object, stopped when the test ends.

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <memory>

namespace tocsinet::test {

class PrivateDisplay {
public:
    // Starts Xvfb at `size` (WIDTHxHEIGHT) and the programs in `desktop`
    // (for example {"openbox"}) on it; fails (ok() false) when one of them or
    // of the `tools` the test runs is missing.
    PrivateDisplay(const QString& size, const QStringList& desktop, const QStringList& tools = {})
    {
        for (const QString& program :
             QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdpyinfo"), QStringLiteral("xprop")} + desktop + tools) {
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                m_missing = program;
                return;
            }
        }
        // The server picks a free display number itself and writes it, with
        // a line end, once it accepts connections (-displayfd): no race with
        // another server starting at the same time.
        auto xvfb = std::make_unique<QProcess>();
        xvfb->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), size + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        QByteArray answer;
        while (!answer.contains('\n') && xvfb->waitForReadyRead(5000))
            answer += xvfb->readAllStandardOutput();
        m_processes.push_back(std::move(xvfb));
        if (!answer.contains('\n')) {
            m_missing = QStringLiteral("a running Xvfb");
            return;
        }
        m_display = QLatin1Char(':') + QString::fromLatin1(answer.trimmed());
        for (const QString& program : desktop)
            start(program, {});
        // The window manager's client list is the last thing it puts on the
        // root window as it starts: from then on it manages new windows.
        if (desktop.contains(QStringLiteral("openbox"))
            && !waitFor([this] {
                   return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")}) == 0
                          && m_lastOutput.contains("_NET_CLIENT_LIST(WINDOW)");
               }))
            m_missing = QStringLiteral("a running openbox");
    }
    ~PrivateDisplay()
    {
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
            (*it)->terminate();
            (*it)->waitForFinished(2000);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return m_missing.isEmpty(); }
    QString missing() const { return m_missing; }
    QString display() const { return m_display; }

    // Runs an X client (xdotool, xprop) on this display; its exit status.
    int run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        if (!process.waitForFinished(5000))
            return -1;
        m_lastOutput = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QByteArray lastOutput() const { return m_lastOutput; }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }
    void start(const QString& program, const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, arguments);
        process->waitForStarted(5000);
        m_processes.push_back(std::move(process));
    }
    template <class F>
    static bool waitFor(F ready)
    {
        for (int i = 0; i < 100; ++i) {
            if (ready())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString m_display;
    QString m_missing;
    QByteArray m_lastOutput;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// The whole run of a test class on a private display: starts it with
// `desktop` and checks for `tools`, points `where` and Qt's xcb platform at
// it, and runs the class in an application of type `App`. Without the
// display the test is skipped (status 0), or fails where scripts/test.sh
// asked for X (TOCSINET_REQUIRE_X11); `what` names the tests in the message.
template <class App, class Test>
int runOnPrivateDisplay(int argc, char** argv, PrivateDisplay*& where, const QString& size,
                        const QStringList& desktop, const QStringList& tools, const char* what)
{
    PrivateDisplay display(size, desktop, tools);
    if (!display.ok()) {
        if (qEnvironmentVariableIsSet("TOCSINET_REQUIRE_X11")) {
            qCritical("no %s for %s", qPrintable(display.missing()), what);
            return 1;
        }
        qInfo("no %s: skipped", qPrintable(display.missing()));
        return 0;
    }
    where = &display;
    qputenv("DISPLAY", display.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    App app(argc, argv);
    Test test;
    const int status = QTest::qExec(&test, argc, argv);
    where = nullptr;
    return status;
}

} // namespace tocsinet::test
