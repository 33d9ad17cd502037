/*
 * Takes systemd-logind inhibitor locks against idle sleep or the lid switch. Each hold sends an
 * asynchronous Inhibit call over the system bus (or a test bus) and keeps the returned file
 * descriptor until the hold is destroyed. The hold's m_context owns the reply watcher and the
 * connection, so a reply arriving after the hold is gone never reaches it.
 */
#include "platform/sleep_inhibitor.h"

#include "platform/desktop_log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace tocsinet {
namespace {

constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";

// An empty address selects the system bus, where logind answers.
QDBusConnection busAt(const QString& address)
{
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    // One connection per address, shared by every hold.
    return QDBusConnection::connectToBus(address, QStringLiteral("tocsinet-sleep-") + address);
}

// The lock is the file descriptor logind hands out: it lasts until closed.
// QDBusUnixFileDescriptor owns a duplicate and closes it when destroyed.
class LogindHold final : public SleepHold {
public:
    LogindHold(const QString& busAddress, const QString& what, const QString& why)
    {
        QDBusConnection bus = busAt(busAddress);
        // Without a bus the hold stays empty: it holds nothing and reports no error.
        if (!bus.isConnected())
            return;
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                           QString::fromLatin1(kInterface),
                                                           QStringLiteral("Inhibit"));
        // Inhibit takes what, who, why and mode; block mode keeps the action from happening until
        // the returned descriptor is closed.
        call << what << QStringLiteral("Tocsinet") << why << QStringLiteral("block");
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &m_context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context, [this](QDBusPendingCallWatcher* w) {
            // A failed or refused call leaves m_lock empty, so the hold still exists but keeps
            // nothing awake.
            const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
            logRefusal("logind", "take a lock", reply.reply());
            if (reply.isValid())
                m_lock = reply.value();
            // deleteLater rather than delete, because the watcher is still emitting the signal
            // that called this lambda.
            w->deleteLater();
        });
    }

private:
    QObject m_context; // answers that come after the hold went are dropped with it
    QDBusUnixFileDescriptor m_lock;
};

} // namespace

LogindSleepInhibitor::LogindSleepInhibitor(QString busAddress) : m_busAddress(std::move(busAddress)) {}

std::unique_ptr<SleepHold> LogindSleepInhibitor::holdAwake(const QString& why)
{
    return std::make_unique<LogindHold>(m_busAddress, QStringLiteral("sleep:idle"), why);
}

std::unique_ptr<SleepHold> LogindSleepInhibitor::holdLidOpen(const QString& why)
{
    return std::make_unique<LogindHold>(m_busAddress, QStringLiteral("handle-lid-switch"), why);
}

} // namespace tocsinet
