#pragma once

#include "platform/system_probe.h"

#include <QString>

namespace tocsinet {

// Reads the power status from a Linux power-supply class folder
// (/sys/class/power_supply). Mains and USB supplies give the AC line status,
// system batteries the charge. A machine with no supply at all reports AC
// power and an unknown battery, as a desktop does; anything unreadable or
// garbled reads as unknown.
PowerStatus readPowerSupply(const QString& root = QStringLiteral("/sys/class/power_supply"));

} // namespace tocsinet
