// The logind holds against python-dbusmock's logind on a private system bus:
// the lock is listed by logind, with what it blocks, while the hold lives,
// and goes when the hold does.

#include "dbus_mock.h"
#include "platform/sleep_inhibitor.h"
#include "test_main.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace tocsinet;
using namespace tocsinet::test;

namespace {

// The pipes a process has open past its standard input, output and error,
// by inode.
QSet<QString> pipesOf(const QString& process)
{
    QSet<QString> pipes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(process));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (fd.toInt() > 2 && target.contains(QLatin1String("pipe:")))
            pipes << target.section(QLatin1Char('/'), -1);
    }
    return pipes;
}

// The pipes that both this process and `other` have open.
QSet<QString> sharedPipes(qint64 other)
{
    return pipesOf(QString::number(other)).intersect(pipesOf(QStringLiteral("self")));
}

} // namespace

class TestLogindInhibitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockLastsAsLongAsTheHold_data();
    void lockLastsAsLongAsTheHold();

private:
    // logind's inhibitors: what, who, why, mode.
    QList<QStringList> inhibitors() const;

    std::unique_ptr<PrivateBus> m_system;
    std::unique_ptr<DBusMock> m_logind;
};

void TestLogindInhibitor::initTestCase()
{
    TOCSINET_REQUIRE_DBUSMOCK();
    m_system = std::make_unique<PrivateBus>();
    QVERIFY2(m_system->ok(), "dbus-daemon does not start");
}

void TestLogindInhibitor::init()
{
    m_logind = std::make_unique<DBusMock>(*m_system, QStringLiteral("org.freedesktop.login1"),
                                          QStringLiteral("/org/freedesktop/login1"),
                                          QStringList{QStringLiteral("--template"), QStringLiteral("logind")});
    QVERIFY(m_logind->ok());
}

void TestLogindInhibitor::cleanup()
{
    m_logind.reset();
}

QList<QStringList> TestLogindInhibitor::inhibitors() const
{
    return logindInhibitors(*m_system);
}

void TestLogindInhibitor::lockLastsAsLongAsTheHold_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("asleep on idle") << "sleep:idle";
    QTest::newRow("lid shut") << "handle-lid-switch";
}

void TestLogindInhibitor::lockLastsAsLongAsTheHold()
{
    QFETCH(QString, what);
    const QString why = QStringLiteral("Alarm set for 05:15 AM");
    LogindSleepInhibitor inhibitor(m_system->address());
    const QSet<QString> inherited = sharedPipes(m_logind->processId());
    std::unique_ptr<SleepHold> hold =
        what == QLatin1String("sleep:idle") ? inhibitor.holdAwake(why) : inhibitor.holdLidOpen(why);
    const QList<QStringList> held{{what, QStringLiteral("Tocsinet"), why, QStringLiteral("block")}};
    QTRY_COMPARE(inhibitors(), held);
    // The lock is a pipe logind watches: it comes here with the answer and
    // stays once the answer has been handled and dropped.
    const auto lockHere = [&] { return !(sharedPipes(m_logind->processId()) - inherited).isEmpty(); };
    QTRY_VERIFY(lockHere());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(lockHere());
    QCOMPARE(inhibitors(), held);
    hold.reset();
    QTRY_COMPARE(inhibitors(), QList<QStringList>{});
}

TOCSINET_TEST_MAIN(TestLogindInhibitor)
#include "test_logind_inhibitor.moc"
