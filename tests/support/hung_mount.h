#pragma once

// A real FUSE file system that does not answer (tests/support/hung_fs.py on
// Debian's python3-fusepy, named by TOCSINET_HUNG_FS, which CTest sets): every
// call on it waits, as on an unreachable network share, until the test
// releases it. Needs root and /dev/fuse.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/mount.h>
#include <unistd.h>

namespace tocsinet::test {

class HungMount {
public:
    // What is missing to mount one here; empty when nothing is.
    static QString missing()
    {
        if (script().isEmpty())
            return QStringLiteral("TOCSINET_HUNG_FS (the path of tests/support/hung_fs.py)");
        if (::geteuid() != 0)
            return QStringLiteral("root (to mount a FUSE file system)");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("/dev/fuse");
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import fusepy")});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return QStringLiteral("python3-fusepy");
        return {};
    }

    // Mounts it on `where` (made if missing); isMounted() tells whether that
    // worked within ten seconds.
    explicit HungMount(const QString& where) : m_where(QDir::cleanPath(where))
    {
        QDir().mkpath(m_where);
        m_fs.setProcessChannelMode(QProcess::ForwardedChannels);
        m_fs.start(QStringLiteral("/usr/bin/python3"),
                   {script(), m_where, m_release.filePath(QStringLiteral("answer"))});
        QElapsedTimer waited;
        waited.start();
        while (!isMounted() && m_fs.state() != QProcess::NotRunning && waited.elapsed() < 10000)
            QThread::msleep(20);
    }
    // Ends the file system: the calls still waiting on it fail at once, and
    // nothing is mounted there any more.
    ~HungMount()
    {
        m_fs.kill();
        m_fs.waitForFinished(10000);
        ::umount2(QFile::encodeName(m_where).constData(), MNT_DETACH);
    }
    HungMount(const HungMount&) = delete;
    HungMount& operator=(const HungMount&) = delete;

    QString path() const { return m_where; }
    bool isMounted() const
    {
        QFile table(QStringLiteral("/proc/self/mountinfo"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray point = ' ' + QFile::encodeName(m_where) + ' ';
        for (const QByteArray& line : table.readAll().split('\n')) {
            if (line.contains(point) && line.contains(" - fuse.hung "))
                return true;
        }
        return false;
    }
    // From now on it answers: its root holds a folder "inside" and an empty
    // "late.wav".
    void release() const
    {
        QFile answer(m_release.filePath(QStringLiteral("answer")));
        answer.open(QIODevice::WriteOnly);
    }

private:
    static QString script() { return qEnvironmentVariable("TOCSINET_HUNG_FS"); }

    QString m_where;
    QTemporaryDir m_release;
    QProcess m_fs;
};

// In initTestCase(): skips the test class where a FUSE file system cannot be
// mounted, and fails it instead under scripts/test.sh as root, which installs
// what it needs.
#define TOCSINET_REQUIRE_HUNG_MOUNT()                                                                     \
    do {                                                                                                  \
        if (const QString missing = ::tocsinet::test::HungMount::missing(); !missing.isEmpty()) {         \
            if (qEnvironmentVariableIsSet("TOCSINET_REQUIRE_FUSE"))                                       \
                QFAIL(qPrintable(missing + QStringLiteral(" is missing")));                               \
            QSKIP(qPrintable(missing + QStringLiteral(" is missing")));                                   \
        }                                                                                                 \
    } while (false)

} // namespace tocsinet::test
