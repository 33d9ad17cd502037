// The wake helper tocsinet-wake on the real kernel, and its client
// HelperWakeTimer: as root the helper arms a real wake-alarm timer, seen in
// /proc/<pid>/fdinfo of its timerfd; without CAP_WAKE_ALARM (run through
// setpriv as nobody with every capability dropped) it refuses; a missing or
// killed helper is reported. A kernel without an RTC able to wake the machine
// (most virtual machines) answers "ready no-rtc": what this machine should
// answer is asked of the kernel with clock_getres, so the tests hold with an
// RTC too.
//
// With the capability on a copy of its file, run as nobody, the helper serves
// only while logind records nobody's session as the one in front on a seat.
// sd-login reads that record from logind's state files under /run/systemd,
// so the tests lay those files out as logind writes them, in a /run of
// their own (a private mount namespace made with unshare), and run the real
// helper there: where no logind runs, and where one does, the same.

#include "platform/helper_wake_timer.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace tocsinet;

namespace {

const QString kHelper = QStringLiteral(TOCSINET_WAKE_HELPER);

bool isRoot()
{
    return ::geteuid() == 0;
}

// QSKIP returns from the test function itself, hence a macro.
#define NEED_ROOT()                                                                                       \
    if (!isRoot())                                                                                        \
    QSKIP("needs root: the helper holds its wake timer with CAP_WAKE_ALARM")

// Whether the kernel has an RTC alarm that can wake the machine (the alarm
// clocks have a resolution only then), hence the helper's first line.
bool rtcCanWake()
{
    timespec resolution{};
    return ::clock_getres(CLOCK_BOOTTIME_ALARM, &resolution) == 0;
}

QByteArray expectedReady()
{
    return rtcCanWake() ? "ready" : "ready no-rtc";
}

// The helper's timer as /proc/<pid>/fdinfo shows it.
struct TimerInfo {
    int clockId = -1;
    double secondsLeft = -1; // it_value; 0 when never armed or gone off
    int ticks = -1;          // expirations not yet read
};

std::optional<TimerInfo> timerOf(qint64 pid)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        char target[64] = {};
        if (::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1) < 0
            || QByteArray(target) != "anon_inode:[timerfd]")
            continue;
        QFile fdinfo(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
        if (!fdinfo.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QString text = QString::fromLatin1(fdinfo.readAll());
        TimerInfo info;
        const auto clock = QRegularExpression(QStringLiteral("clockid:\\s*(\\d+)")).match(text);
        const auto ticks = QRegularExpression(QStringLiteral("ticks:\\s*(\\d+)")).match(text);
        const auto value = QRegularExpression(QStringLiteral("it_value:\\s*\\((\\d+),\\s*(\\d+)\\)")).match(text);
        if (!clock.hasMatch() || !value.hasMatch() || !ticks.hasMatch())
            return std::nullopt;
        info.clockId = clock.captured(1).toInt();
        info.ticks = ticks.captured(1).toInt();
        info.secondsLeft = value.captured(1).toDouble() + value.captured(2).toDouble() / 1e9;
        return info;
    }
    return std::nullopt;
}

// The helper run straight, talked to line by line.
class Helper {
public:
    explicit Helper(const QString& program, const QStringList& arguments = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
    }
    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QByteArray line()
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < 5000)
            m_process.waitForReadyRead(100);
        return m_process.canReadLine() ? m_process.readLine().trimmed() : QByteArray("(nothing)");
    }
    // Whether a line comes within `milliseconds` (it returns as it comes).
    bool saysAnythingWithin(int milliseconds)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < milliseconds)
            m_process.waitForReadyRead(int(milliseconds - waited.elapsed()));
        return m_process.canReadLine();
    }
    QByteArray ask(const QByteArray& text)
    {
        m_process.write(text + '\n');
        m_process.waitForBytesWritten(5000);
        return line();
    }
    // Closes its input; its exit code, or -1 when it did not exit of itself.
    int close()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    int waitForExit()
    {
        if (!m_process.waitForFinished(5000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

bool gone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// What logind writes to /run/systemd/users/65534 for nobody (the keys
// sd-login's queries read; logind writes a few more).
QByteArray logindRecord(const QByteArray& state, const QByteArray& sessions, const QByteArray& activeSessions,
                        const QByteArray& seats, const QByteArray& activeSeats)
{
    return "# This is private data. Do not parse.\nNAME=nobody\nSTATE=" + state
           + "\nRUNTIME=/run/user/65534\nSESSIONS=" + sessions + "\nSEATS=" + seats + "\nACTIVE_SESSIONS="
           + activeSessions + "\nONLINE_SESSIONS=" + sessions + "\nACTIVE_SEATS=" + activeSeats
           + "\nONLINE_SEATS=" + seats + "\n";
}

// The descriptors a process holds, by number, with what each is.
QStringList descriptorsOf(qint64 pid)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    QStringList held;
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System, QDir::Name)) {
        char target[256] = {};
        if (::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1) >= 0)
            held << fd + QLatin1Char(' ') + QString::fromLocal8Bit(target);
    }
    return held;
}

} // namespace

class TestWakeHelper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checkAnswersForThisKernel();
    void armsARealWakeTimer();
    void cancelledTimerDoesNotFire();
    void rearmingReplacesTheTime();
    void refusesBadLines_data();
    void refusesBadLines();
    void fires();
    void refusedWithoutCapability();
    void refusedWithoutLocalSession();
    void servedOnlyToTheSessionInFront_data();
    void servedOnlyToTheSessionInFront();
    void closesInheritedDescriptors();
    void clientWithoutLocalSession();
    void clientCheckAnswersForThisKernel();
    void clientWithoutCapability();
    void clientWithoutHelper();
    void clientRestartsKilledHelper();
    void clientCancelEndsHelper();
    void destroyingClientReapsHelper();
    void adviceForEverySupport();

private:
    // The program and arguments that run the helper as nobody with no
    // capability at all.
    QStringList unprivileged(const QStringList& helperArguments = {});

    // The program and arguments that run the copy carrying the capability
    // as nobody; with `logind`, in a /run of its own holding that record of
    // nobody's sessions.
    QStringList nobodyWithCapability(const QStringList& helperArguments = {},
                                     const std::optional<QByteArray>& logind = std::nullopt);
    // QSKIP where the copy with the capability cannot be had.
    bool capableCopyWorks();

    QTemporaryDir m_folder; // a copy of the helper that nobody may run
    QString m_copy;
    QString m_capable; // a copy with cap_wake_alarm=ep (as root)
};

void TestWakeHelper::initTestCase()
{
    QVERIFY2(QFileInfo(kHelper).isExecutable(), qPrintable(kHelper));
    QVERIFY(m_folder.isValid());
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    m_copy = m_folder.filePath(QStringLiteral("tocsinet-wake"));
    QVERIFY(QFile::copy(kHelper, m_copy));
    QVERIFY(QFile::setPermissions(m_copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    qInfo("this kernel has %s RTC alarm able to wake the machine", rtcCanWake() ? "an" : "no");
    if (!isRoot())
        return;
    m_capable = m_folder.filePath(QStringLiteral("tocsinet-wake-capable"));
    QVERIFY(QFile::copy(m_copy, m_capable));
    QVERIFY(QFile::setPermissions(m_capable, QFile::permissions(m_copy)));
    QCOMPARE(QProcess::execute(QStringLiteral("setcap"), {QStringLiteral("cap_wake_alarm=ep"), m_capable}), 0);
}

QStringList TestWakeHelper::nobodyWithCapability(const QStringList& helperArguments,
                                                 const std::optional<QByteArray>& logind)
{
    // The bounding set keeps CAP_WAKE_ALARM, so the file's capability is
    // gained at exec; nothing is inherited.
    const QStringList asNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                               QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                               QStringLiteral("--inh-caps=-all")};
    if (!logind)
        return asNobody + QStringList{m_capable} + helperArguments;
    const QString script = QStringLiteral(
        "mount -t tmpfs -o mode=0755 tocsinet-test /run && mkdir -p /run/systemd/users && "
        "printf '%s' \"$1\" >/run/systemd/users/65534 && shift && exec \"$@\"");
    return QStringList{QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                       QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                       QStringLiteral("sh"), QString::fromLatin1(*logind)}
           + asNobody + QStringList{m_capable} + helperArguments;
}

bool TestWakeHelper::capableCopyWorks()
{
    // A file system mounted nosuid ignores file capabilities.
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(m_capable).constData(), &fs) != 0)
        return false;
    return !(fs.f_flag & ST_NOSUID);
}

QStringList TestWakeHelper::unprivileged(const QStringList& helperArguments)
{
    if (!isRoot())
        return QStringList{m_copy} + helperArguments; // already without the capability
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), QStringLiteral("--inh-caps=-all"),
                       QStringLiteral("--bounding-set=-all"), m_copy}
           + helperArguments;
}

void TestWakeHelper::checkAnswersForThisKernel()
{
    NEED_ROOT();
    Helper helper(kHelper, {QStringLiteral("--check")});
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.waitForExit(), rtcCanWake() ? 0 : 2);
}

void TestWakeHelper::armsARealWakeTimer()
{
    NEED_ROOT();
    Helper helper(kHelper);
    QCOMPARE(helper.line(), expectedReady());
    std::optional<TimerInfo> timer = timerOf(helper.pid());
    QVERIFY(timer);
    QVERIFY2(timer->clockId == CLOCK_BOOTTIME_ALARM || timer->clockId == CLOCK_REALTIME_ALARM,
             qPrintable(QString::number(timer->clockId)));
    QCOMPARE(timer->secondsLeft, 0.0);

    QCOMPARE(helper.ask("300"), QByteArray("armed 300"));
    timer = timerOf(helper.pid());
    QVERIFY(timer);
    QVERIFY2(timer->secondsLeft > 295 && timer->secondsLeft <= 300, qPrintable(QString::number(timer->secondsLeft)));

    QCOMPARE(helper.ask("cancel"), QByteArray("cancelled"));
    // The kernel goes on showing a disarmed alarm timer's last expiry, in
    // fdinfo as in timerfd_gettime (alarm_expires_remaining() does not ask
    // whether the alarm is queued): cancelledTimerDoesNotFire() shows the
    // cancel by its effect.
    QVERIFY(timerOf(helper.pid()));

    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::cancelledTimerDoesNotFire()
{
    NEED_ROOT();
    Helper helper(kHelper);
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.ask("2"), QByteArray("armed 2"));
    QCOMPARE(helper.ask("cancel"), QByteArray("cancelled"));
    QVERIFY(!helper.saysAnythingWithin(3000)); // past the time it was armed for
    QVERIFY(timerOf(helper.pid()));
    QCOMPARE(timerOf(helper.pid())->ticks, 0); // it never went off
    // And it can be armed again.
    QCOMPARE(helper.ask("1"), QByteArray("armed 1"));
    QCOMPARE(helper.line(), QByteArray("fired"));
    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::rearmingReplacesTheTime()
{
    NEED_ROOT();
    Helper helper(kHelper);
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.ask("7200"), QByteArray("armed 7200"));
    QVERIFY(timerOf(helper.pid())->secondsLeft > 7190);
    QCOMPARE(helper.ask("60"), QByteArray("armed 60"));
    const double left = timerOf(helper.pid())->secondsLeft;
    QVERIFY2(left > 55 && left <= 60, qPrintable(QString::number(left)));
    QCOMPARE(helper.ask("86400"), QByteArray("armed 86400"));
    QVERIFY(timerOf(helper.pid())->secondsLeft > 86390);
    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::refusesBadLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("zero") << QByteArray("0");
    QTest::newRow("negative") << QByteArray("-5");
    QTest::newRow("word") << QByteArray("abc");
    QTest::newRow("trailing letter") << QByteArray("12x");
    QTest::newRow("leading space") << QByteArray(" 30");
    QTest::newRow("exponent") << QByteArray("1e3");
    QTest::newRow("past the limit") << QByteArray("1234567890");
    QTest::newRow("cancel and more") << QByteArray("cancel now");
    QTest::newRow("longer than a line") << QByteArray(200, '9');
}

void TestWakeHelper::refusesBadLines()
{
    NEED_ROOT();
    QFETCH(QByteArray, line);
    Helper helper(kHelper);
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.ask("600"), QByteArray("armed 600"));
    QCOMPARE(helper.ask(line), QByteArray("error bad-line"));
    // Still armed as before, and still answering.
    const double left = timerOf(helper.pid())->secondsLeft;
    QVERIFY2(left > 590 && left <= 600, qPrintable(QString::number(left)));
    QCOMPARE(helper.ask("999999999"), QByteArray("armed 999999999"));
    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::fires()
{
    NEED_ROOT();
    Helper helper(kHelper);
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.ask("1"), QByteArray("armed 1"));
    QCOMPARE(helper.line(), QByteArray("fired"));
    QCOMPARE(timerOf(helper.pid())->secondsLeft, 0.0);
    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::refusedWithoutCapability()
{
    const QStringList command = unprivileged();
    Helper helper(command.first(), command.mid(1));
    const QByteArray first = helper.line();
    if (!isRoot() && first.startsWith("ready"))
        QSKIP("this user holds CAP_WAKE_ALARM");
    QCOMPARE(first, QByteArray("error permission"));
    QCOMPARE(helper.waitForExit(), 1);

    const QStringList check = unprivileged({QStringLiteral("--check")});
    Helper checking(check.first(), check.mid(1));
    QCOMPARE(checking.line(), QByteArray("error permission"));
    QCOMPARE(checking.waitForExit(), 1);
}

// nobody has no session here (nor on a desktop): the capability it would
// gain from the file is of no use to it.
void TestWakeHelper::refusedWithoutLocalSession()
{
    NEED_ROOT();
    if (!capableCopyWorks())
        QSKIP("the temporary folder's file system ignores file capabilities (nosuid)");
    const QStringList command = nobodyWithCapability();
    Helper helper(command.first(), command.mid(1));
    QCOMPARE(helper.line(), QByteArray("error no-local-session"));
    QCOMPARE(helper.waitForExit(), 1);
    const QStringList check = nobodyWithCapability({QStringLiteral("--check")});
    Helper checking(check.first(), check.mid(1));
    QCOMPARE(checking.line(), QByteArray("error no-local-session"));
    QCOMPARE(checking.waitForExit(), 1);
}

void TestWakeHelper::servedOnlyToTheSessionInFront_data()
{
    QTest::addColumn<QByteArray>("logind");
    QTest::addColumn<bool>("served");
    QTest::newRow("the session in front on seat0") << logindRecord("active", "2", "2", "seat0", "seat0") << true;
    QTest::newRow("in front on seat0, and a remote login")
        << logindRecord("active", "2 7", "2 7", "seat0", "seat0") << true;
    QTest::newRow("a session in the background on seat0")
        << logindRecord("online", "2", "", "seat0", "") << false;
    // logind calls a session without a seat active: only the seat tells.
    QTest::newRow("a remote login only") << logindRecord("active", "5", "5", "", "") << false;
    QTest::newRow("no session left") << logindRecord("lingering", "", "", "", "") << false;
}

void TestWakeHelper::servedOnlyToTheSessionInFront()
{
    QFETCH(QByteArray, logind);
    QFETCH(bool, served);
    NEED_ROOT();
    if (!capableCopyWorks())
        QSKIP("the temporary folder's file system ignores file capabilities (nosuid)");
    const QStringList command = nobodyWithCapability({}, logind);
    Helper helper(command.first(), command.mid(1));
    if (!served) {
        QCOMPARE(helper.line(), QByteArray("error no-local-session"));
        QCOMPARE(helper.waitForExit(), 1);
        return;
    }
    QCOMPARE(helper.line(), expectedReady());
    QCOMPARE(helper.ask("600"), QByteArray("armed 600"));
    QCOMPARE(helper.close(), 0);
}

// A descriptor the caller leaves open (no close-on-exec) is not the
// helper's: it keeps its standard three and its timer.
void TestWakeHelper::closesInheritedDescriptors()
{
    NEED_ROOT();
    const int stray = ::open("/dev/null", O_RDONLY);
    QVERIFY(stray > 2);
    Helper helper(kHelper);
    ::close(stray);
    QCOMPARE(helper.line(), expectedReady());
    const QStringList held = descriptorsOf(helper.pid());
    QCOMPARE(held.size(), 4);
    QCOMPARE(held.last(), QStringLiteral("3 anon_inode:[timerfd]"));
    QCOMPARE(helper.close(), 0);
}

void TestWakeHelper::clientWithoutLocalSession()
{
    NEED_ROOT();
    if (!capableCopyWorks())
        QSKIP("the temporary folder's file system ignores file capabilities (nosuid)");
    const QStringList command = nobodyWithCapability();
    HelperWakeTimer wake(command.first(), command.mid(1));
    QCOMPARE(wake.check(), WakeSupport::NoLocalSession);
    QSignalSpy unavailable(&wake, &WakeTimer::unavailable);
    wake.wakeIn(600);
    QTRY_COMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<WakeSupport>(), WakeSupport::NoLocalSession);
    QTRY_COMPARE(wake.helperProcessId(), qint64(0));
    QCOMPARE(unavailable.count(), 1);
}

void TestWakeHelper::clientCheckAnswersForThisKernel()
{
    NEED_ROOT();
    HelperWakeTimer wake(kHelper);
    QCOMPARE(wake.check(), rtcCanWake() ? WakeSupport::Available : WakeSupport::NoAlarmClock);
    QCOMPARE(wake.helperProcessId(), qint64(0)); // check() starts no lasting helper
}

void TestWakeHelper::clientWithoutCapability()
{
    const QStringList command = unprivileged();
    HelperWakeTimer wake(command.first(), command.mid(1));
    if (!isRoot() && wake.check() != WakeSupport::NoPermission)
        QSKIP("this user holds CAP_WAKE_ALARM");
    QCOMPARE(wake.check(), WakeSupport::NoPermission);

    QSignalSpy unavailable(&wake, &WakeTimer::unavailable);
    wake.wakeIn(600);
    QTRY_COMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<WakeSupport>(), WakeSupport::NoPermission);
    // The helper's exit after its refusal is no second report.
    QTRY_COMPARE(wake.helperProcessId(), qint64(0)); // its exit was handled
    QCOMPARE(unavailable.count(), 1);

    // The next wake asked for tries again, and is refused again.
    wake.wakeIn(300);
    QTRY_COMPARE(unavailable.count(), 2);
    QCOMPARE(unavailable.at(1).at(0).value<WakeSupport>(), WakeSupport::NoPermission);
}

void TestWakeHelper::clientWithoutHelper()
{
    const QString missing = m_folder.filePath(QStringLiteral("no-such-helper"));
    HelperWakeTimer wake(missing);
    QCOMPARE(wake.check(), WakeSupport::NoHelper);

    QSignalSpy unavailable(&wake, &WakeTimer::unavailable);
    wake.wakeIn(600);
    QTRY_COMPARE(unavailable.count(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<WakeSupport>(), WakeSupport::NoHelper);
    QCOMPARE(wake.helperProcessId(), qint64(0));
    wake.cancel();
    wake.wakeIn(300);
    QTRY_COMPARE(unavailable.count(), 2);
    wake.cancel();
    QCOMPARE(unavailable.count(), 2);

    // A program that exists but says nothing the helper would.
    HelperWakeTimer silent(QStringLiteral("/bin/true"));
    QCOMPARE(silent.check(), WakeSupport::NoHelper);
    QSignalSpy silentUnavailable(&silent, &WakeTimer::unavailable);
    silent.wakeIn(60);
    QTRY_COMPARE(silentUnavailable.count(), 1);
    QCOMPARE(silentUnavailable.at(0).at(0).value<WakeSupport>(), WakeSupport::NoHelper);
}

void TestWakeHelper::clientRestartsKilledHelper()
{
    NEED_ROOT();
    HelperWakeTimer wake(kHelper);
    QSignalSpy unavailable(&wake, &WakeTimer::unavailable);
    QSignalSpy said(&wake, &HelperWakeTimer::helperSaid);
    wake.wakeIn(600);
    QTRY_VERIFY(said.contains(QVariantList{QStringLiteral("armed 600")}));
    QCOMPARE(said.at(0).at(0).toString(), QString::fromLatin1(expectedReady()));
    const qint64 first = wake.helperProcessId();
    QVERIFY(first > 0);
    const double left = timerOf(first)->secondsLeft;
    QVERIFY2(left > 590 && left <= 600, qPrintable(QString::number(left)));
    // Without an RTC the wake cannot be had, and that was said at once.
    const int beforeKill = rtcCanWake() ? 0 : 1;
    QCOMPARE(unavailable.count(), beforeKill);
    if (beforeKill)
        QCOMPARE(unavailable.at(0).at(0).value<WakeSupport>(), WakeSupport::NoAlarmClock);

    QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
    QTRY_COMPARE(unavailable.count(), beforeKill + 1);
    QCOMPARE(unavailable.last().at(0).value<WakeSupport>(), WakeSupport::NoHelper);
    QCOMPARE(wake.helperProcessId(), qint64(0));
    QTRY_VERIFY(gone(first));

    // Not started again by itself; the next wake asked for starts it.
    said.clear();
    wake.wakeIn(500);
    QTRY_VERIFY(said.contains(QVariantList{QStringLiteral("armed 500")}));
    const qint64 second = wake.helperProcessId();
    QVERIFY(second > 0 && second != first);
    QVERIFY(timerOf(second)->secondsLeft > 490);
}

void TestWakeHelper::clientCancelEndsHelper()
{
    NEED_ROOT();
    HelperWakeTimer wake(kHelper);
    QSignalSpy unavailable(&wake, &WakeTimer::unavailable);
    QSignalSpy said(&wake, &HelperWakeTimer::helperSaid);
    wake.wakeIn(900);
    QTRY_VERIFY(said.contains(QVariantList{QStringLiteral("armed 900")}));
    const qint64 pid = wake.helperProcessId();
    wake.wakeIn(800); // the same helper, re-armed
    QTRY_VERIFY(said.contains(QVariantList{QStringLiteral("armed 800")}));
    QCOMPARE(wake.helperProcessId(), pid);
    QVERIFY(timerOf(pid)->secondsLeft <= 800);

    const int before = unavailable.count();
    wake.cancel();
    QCOMPARE(wake.helperProcessId(), qint64(0));
    QTRY_VERIFY(gone(pid)); // exited and reaped
    QCOMPARE(unavailable.count(), before); // an ended helper that was told to go is no loss
}

void TestWakeHelper::destroyingClientReapsHelper()
{
    NEED_ROOT();
    auto wake = std::make_unique<HelperWakeTimer>(kHelper);
    QSignalSpy said(wake.get(), &HelperWakeTimer::helperSaid);
    wake->wakeIn(900);
    QTRY_VERIFY(said.contains(QVariantList{QStringLiteral("armed 900")}));
    const qint64 pid = wake->helperProcessId();
    QVERIFY(pid > 0);
    wake.reset();
    QVERIFY(gone(pid)); // at once: no zombie left behind
}

void TestWakeHelper::adviceForEverySupport()
{
    for (const WakeSupport support :
         {WakeSupport::Available, WakeSupport::NoPermission, WakeSupport::NoLocalSession, WakeSupport::NoAlarmClock,
          WakeSupport::NoHelper}) {
        const QString advice = wakeAdvice(support);
        QVERIFY(advice.size() > 40);
        if (support != WakeSupport::Available)
            QVERIFY2(advice.contains(QLatin1String("stays awake")), qPrintable(advice));
    }
    QVERIFY(wakeAdvice(WakeSupport::NoPermission).contains(QLatin1String("setcap cap_wake_alarm=ep /")));
    QVERIFY(wakeAdvice(WakeSupport::NoPermission).contains(QLatin1String("tocsinet-wake")));
    QVERIFY(wakeAdvice(WakeSupport::NoLocalSession).contains(QLatin1String("at the laptop itself")));
}

TOCSINET_TEST_GUILESS_MAIN(TestWakeHelper)
#include "test_wake_helper.moc"
