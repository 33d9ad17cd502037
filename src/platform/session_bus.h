#pragma once

#include <QDBusConnection>
#include <QString>

namespace tocsinet {

// The session bus, or the bus at `address` (tests): one connection per
// address, shared by the desktop services of the program.
QDBusConnection sessionBusAt(const QString& address);

} // namespace tocsinet
