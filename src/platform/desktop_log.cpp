/*
 * Turns an error reply from a desktop service into one log line: a service or object that is
 * absent goes to debug only, and any other refusal goes to information with its error name and
 * message.
 */
#include "platform/desktop_log.h"

#include <QDBusError>
#include <QDBusMessage>

namespace tocsinet {

Q_LOGGING_CATEGORY(lcDesktop, "tocsinet.desktop", QtInfoMsg)

void logRefusal(const char* service, const char* what, const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return;
    const QDBusError::ErrorType error = QDBusError(reply).type();
    // A name with no owner or a path with no object means the service is simply absent.
    if (error == QDBusError::ServiceUnknown || error == QDBusError::UnknownObject)
        qCDebug(lcDesktop) << service << "is not there to" << what;
    else
        qCInfo(lcDesktop).noquote() << service << "refused to" << what + QStringLiteral(":") << reply.errorName()
                                       << reply.errorMessage();
}

} // namespace tocsinet
