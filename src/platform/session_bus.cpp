/*
 * Returns the session bus, or a per-address named connection that repeated calls share.
 */
#include "platform/session_bus.h"

namespace tocsinet {

QDBusConnection sessionBusAt(const QString& address)
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("tocsinet-session-") + address);
}

} // namespace tocsinet
