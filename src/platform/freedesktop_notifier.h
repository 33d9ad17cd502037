#pragma once

#include "platform/alarm_notifier.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

namespace tocsinet {

// AlarmNotifier over org.freedesktop.Notifications on the session bus (or
// the bus at `busAddress`, for tests): a critical, resident notification
// that does not expire, shown only where the server lists the "actions"
// capability. Nothing waits for the server; a server that is missing or goes
// away mid-ring costs nothing, and the next showRinging() asks again.
class FreedesktopNotifier final : public AlarmNotifier {
    Q_OBJECT
public:
    explicit FreedesktopNotifier(QString busAddress = {});
    // Withdraws the notification shown.
    ~FreedesktopNotifier() override;

    void showRinging(const QString& alarmTime) override;
    void withdraw() override;

private slots:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);
    void activationToken(uint id, const QString& token);

private:
    void notify(const QString& alarmTime);
    void notified(quint64 withdrawals, const QDBusMessage& reply);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_server;
    quint64 m_generation = 0;  // counts showRinging() and withdraw(): only the latest goes on
    quint64 m_withdrawals = 0; // an answer to Notify from before a withdraw() is closed
    uint m_shown = 0;         // the server's id of our notification, 0 when none
    QString m_token;          // handed out for the user's latest action on it
};

} // namespace tocsinet
