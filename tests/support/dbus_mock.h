#pragma once

// A private D-Bus daemon and python-dbusmock services on it, for the tests of
// the desktop's services: the real daemon, and the mock's record of the calls
// it had. Tests that include this link Qt6::DBus.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>

namespace tocsinet::test {

// The Python that has python-dbusmock: Debian's own (python3-dbusmock is
// installed for it), else the first python3 on the path; empty when none has it.
inline QString dbusMockPython()
{
    static const QString found = [] {
        for (const QString& python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess probe;
            probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return python;
        }
        return QString();
    }();
    return found;
}

// What is missing to run dbus-daemon and python-dbusmock here; empty when
// nothing is.
inline QString dbusMockMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return QStringLiteral("dbus-daemon");
    if (dbusMockPython().isEmpty())
        return QStringLiteral("python3-dbusmock");
    return {};
}

// In initTestCase(): skips the test class where dbus-daemon or dbusmock is
// missing, and fails it instead under scripts/test.sh, which installs them.
#define TOCSINET_REQUIRE_DBUSMOCK()                                                                       \
    do {                                                                                                  \
        if (const QString missing = ::tocsinet::test::dbusMockMissing(); !missing.isEmpty()) {            \
            if (qEnvironmentVariableIsSet("TOCSINET_REQUIRE_DBUSMOCK"))                                   \
                QFAIL(qPrintable(missing + QStringLiteral(" is missing")));                               \
            QSKIP(qPrintable(missing + QStringLiteral(" is missing")));                                   \
        }                                                                                                 \
    } while (false)

namespace dbus_mock_detail {

// Polls for up to ten seconds.
inline bool waitFor(const std::function<bool()>& ready)
{
    for (int i = 0; i < 500; ++i) {
        if (ready())
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace dbus_mock_detail

// A dbus-daemon of the test's own, stopped when this goes. It holds only
// what the test puts on it: its configuration names no service directories,
// so on a machine with a desktop installed (GNOME's portal back ends and
// notification service, KDE's) no real service is started in place of a
// stand-in, nor beside one.
class PrivateBus {
public:
    PrivateBus()
    {
        if (!m_folder.isValid())
            return;
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n"
                   "  <type>session</type>\n"
                   "  <listen>unix:tmpdir=/tmp</listen>\n"
                   "  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n"
                   "    <allow own=\"*\"/>\n"
                   "  </policy>\n"
                   "</busconfig>\n");
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config,
                                                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            return;
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
        }
        m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(connectionName());
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return m_address.startsWith(QLatin1String("unix:")); }
    QString address() const { return m_address; }
    // The test's own connection, apart from those of the code under test.
    QDBusConnection connection() const { return QDBusConnection::connectToBus(m_address, connectionName()); }
    bool hasOwner(const QString& name) const { return connection().interface()->isServiceRegistered(name); }

private:
    QString connectionName() const { return QStringLiteral("test-") + m_address; }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// logind's inhibitors on `bus` (python-dbusmock's logind template there), as
// {what, who, why, mode} rows.
inline QList<QStringList> logindInhibitors(const PrivateBus& bus)
{
    QList<QStringList> result;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
    const QDBusMessage reply = bus.connection().call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return result;
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString what, who, why, mode;
        quint32 uid = 0, pid = 0;
        list.beginStructure();
        list >> what >> who >> why >> mode >> uid >> pid;
        list.endStructure();
        result << QStringList{what, who, why, mode};
    }
    list.endArray();
    return result;
}

// python-dbusmock on a private bus, as the session bus and the system
// bus alike. `arguments` name a template ({"--template", "logind"}, with
// "-p" and a JSON object of its parameters where wanted) or a plain object
// ({"--session", name, path, interface}); `name` and `path` are the bus name
// it takes and its main object.
class DBusMock {
public:
    DBusMock(const PrivateBus& bus, QString name, QString path, const QStringList& arguments)
        : m_bus(bus), m_name(std::move(name)), m_path(std::move(path))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice()); // its log of every call
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(dbusMockPython(), QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments);
        m_ok = m_process.waitForStarted(5000) && dbus_mock_detail::waitFor([this] {
                   return m_bus.hasOwner(m_name) || m_process.state() == QProcess::NotRunning;
               }) && m_process.state() == QProcess::Running;
    }
    ~DBusMock() { stop(); }
    DBusMock(const DBusMock&) = delete;
    DBusMock& operator=(const DBusMock&) = delete;

    bool ok() const { return m_ok; }
    qint64 processId() const { return m_process.processId(); }

    // Ends the mock at once, as a crashing service ends, and returns once
    // its name has gone from the bus.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
        dbus_mock_detail::waitFor([this] { return !m_bus.hasOwner(m_name); });
    }

    // A method of the main object; `code` is Python that sets `ret`, as
    // dbusmock's AddMethod takes it.
    bool addMethod(const QString& interface, const QString& method, const QString& inSignature,
                   const QString& outSignature, const QString& code)
    {
        return mockCall(m_path, QStringLiteral("AddMethod"), {interface, method, inSignature, outSignature, code}).type()
               == QDBusMessage::ReplyMessage;
    }

    // The arguments of each call of `method` on the object at `path` (the
    // main object by default), oldest first.
    QList<QVariantList> calls(const QString& method, const QString& path = {}) const
    {
        QList<QVariantList> result;
        const QDBusMessage reply =
            mockCall(path.isEmpty() ? m_path : path, QStringLiteral("GetMethodCalls"), {method});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return result;
        const QDBusArgument log = reply.arguments().constFirst().value<QDBusArgument>();
        log.beginArray();
        while (!log.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            log.beginStructure();
            log >> time;
            log.beginArray();
            while (!log.atEnd()) {
                QDBusVariant argument;
                log >> argument;
                arguments << argument.variant();
            }
            log.endArray();
            log.endStructure();
            result << arguments;
        }
        log.endArray();
        return result;
    }

    // Emits a signal from the main object, as the service would.
    bool emitSignal(const QString& interface, const QString& name, const QString& signature, const QVariantList& arguments)
    {
        QVariantList wrapped;
        for (const QVariant& argument : arguments)
            wrapped << QVariant::fromValue(QDBusVariant(argument));
        return mockCall(m_path, QStringLiteral("EmitSignal"), {interface, name, signature, wrapped}).type()
               == QDBusMessage::ReplyMessage;
    }

private:
    QDBusMessage mockCall(const QString& path, const QString& method, const QVariantList& arguments) const
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_name, path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        call.setArguments(arguments);
        return m_bus.connection().call(call, QDBus::Block, 5000);
    }

    const PrivateBus& m_bus;
    QString m_name;
    QString m_path;
    QProcess m_process;
    bool m_ok = false;
};

} // namespace tocsinet::test
