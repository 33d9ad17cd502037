/*
 * Shows the ringing alarm as a freedesktop notification with actions and relays what the user
 * picks. showRinging() first asks the server's capabilities, and only one that lists "actions"
 * gets the Notify call. notified() then records the id the server answered with. Two counters keep
 * late answers in line: m_generation drops a capabilities answer once a newer show or a withdraw
 * has happened, and m_withdrawals tells notified() that a withdraw came while Notify was on its
 * way. Server signals count only for the id in m_shown, where 0 means none is shown.
 */
#include "platform/freedesktop_notifier.h"

#include "platform/desktop_log.h"

#include "platform/session_bus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <utility>

namespace tocsinet {
namespace {

const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDesktopEntry = QStringLiteral("net.tocsinet.Tocsinet");

QDBusMessage notificationsCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kNotifications, kNotificationsPath, kNotifications, method);
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QString busAddress)
    : m_bus(sessionBusAt(busAddress)), m_server(kNotifications, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    m_bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
    // Sent just before ActionInvoked by servers of version 1.2 and later.
    m_bus.connect(kNotifications, kNotificationsPath, kNotifications, QStringLiteral("ActivationToken"), this,
                  SLOT(activationToken(uint, QString)));
    // A new server knows nothing of what the one before showed.
    connect(&m_server, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { m_shown = 0; });
}

FreedesktopNotifier::~FreedesktopNotifier()
{
    withdraw();
}

void FreedesktopNotifier::showRinging(const QString& alarmTime)
{
    // withdraw() raises this counter too, so a capabilities answer that arrives after a withdraw
    // shows nothing.
    const quint64 generation = ++m_generation;
    if (!m_bus.isConnected()) {
        emit unavailable();
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, alarmTime, generation](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        if (generation != m_generation)
            return;
        const QDBusMessage reply = answer->reply();
        if (reply.type() != QDBusMessage::ReplyMessage
            || !reply.arguments().value(0).toStringList().contains(QStringLiteral("actions"))) {
            emit unavailable();
            return;
        }
        notify(alarmTime);
    });
}

void FreedesktopNotifier::notify(const QString& alarmTime)
{
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Show the clock"),
                              QStringLiteral("snooze"),  QStringLiteral("Snooze"),
                              QStringLiteral("stop"),    QStringLiteral("STOP / RESET ALARM")};
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}, // critical
        {QStringLiteral("desktop-entry"), kDesktopEntry},
        {QStringLiteral("resident"), true},
    };
    // Passing m_shown as the id to replace makes the server update a notification already shown; 0
    // asks for a new one. The closing 0 is the expiry timeout, which the notification spec reads
    // as never expiring.
    call << QStringLiteral("Tocsinet") << quint32(m_shown) << kDesktopEntry << QStringLiteral("WAKE UP!")
         << QStringLiteral("Alarm time ") + alarmTime << actions << hints << qint32(0);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The withdrawal count as it stood when the call went out, compared again when the answer
    // comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, withdrawals = m_withdrawals](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                notified(withdrawals, answer->reply());
            });
}

void FreedesktopNotifier::notified(quint64 withdrawals, const QDBusMessage& reply)
{
    const bool withdrawn = withdrawals != m_withdrawals;
    logRefusal("the notification server", "show the ring", reply);
    // A Notify answer carries one unsigned id; anything else counts as not shown.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("u")) {
        if (!withdrawn)
            emit unavailable();
        return;
    }
    const uint id = reply.arguments().constFirst().toUInt();
    // The server replaced the notification in place, so nothing is left to close.
    if (id == m_shown)
        return;
    // Withdrawn while on its way, or shown twice before the server's first
    // answer: one notification stays, the latest.
    const uint closed = withdrawn ? id : std::exchange(m_shown, id);
    if (closed != 0)
        m_bus.send(notificationsCall(QStringLiteral("CloseNotification")) << closed);
}

void FreedesktopNotifier::withdraw()
{
    ++m_generation;
    ++m_withdrawals;
    // The counters are already raised, so an answer still on its way is closed or dropped when it
    // comes.
    if (m_shown == 0)
        return;
    m_bus.send(notificationsCall(QStringLiteral("CloseNotification")) << m_shown);
    m_shown = 0;
}

void FreedesktopNotifier::actionInvoked(uint id, const QString& key)
{
    // Id 0 is never a notification, and any other id belongs to another notification or an older
    // one.
    if (id == 0 || id != m_shown)
        return;
    if (key == QLatin1String("snooze"))
        emit snoozeChosen();
    else if (key == QLatin1String("stop"))
        emit stopChosen();
    else if (key == QLatin1String("default"))
        emit openChosen(std::exchange(m_token, {}));
    // A token serves a single click only, so an action other than "default" discards it as well.
    m_token.clear();
}

void FreedesktopNotifier::activationToken(uint id, const QString& token)
{
    if (id != 0 && id == m_shown)
        m_token = token;
}

void FreedesktopNotifier::notificationClosed(uint id, uint)
{
    // Once the server has closed it, withdraw() has nothing left to close; the reason is ignored.
    if (id != 0 && id == m_shown)
        m_shown = 0;
}

} // namespace tocsinet
