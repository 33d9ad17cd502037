#pragma once

#include <QLoggingCategory>

class QDBusMessage;

namespace tocsinet {

// What the desktop's services refused the night (the screen kept on, no
// suspend, the lid, the notification), so that a morning without an alarm
// can be explained: one line for each refusal, never one for each tick.
// They reach the journal as information; a service that is not there at
// all is told only with QT_LOGGING_RULES="tocsinet.desktop.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

// Logs `reply` when it is an error: `what` was asked of `service`.
void logRefusal(const char* service, const char* what, const QDBusMessage& reply);

} // namespace tocsinet
