#pragma once

#include "platform/desktop_inhibitor.h"
#include "platform/x11_saver_suspend.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <optional>

namespace tocsinet {

// DesktopInhibitor over the session bus (or the bus at `busAddress`, for
// tests). A request is offered to the services in turn, each asked only when
// the one before answered with an error: the desktop portal, GNOME's session
// manager, the freedesktop screen saver (this one only to keep the screen
// on: it knows nothing of suspend). Nothing waits for an answer; an answer
// to a request that was replaced meanwhile is released as it arrives, even
// after this object is gone. With `useX11`, where Qt runs on X11, the X
// server's own saver is suspended too while the screen is to stay on.
class FreedesktopInhibitor final : public DesktopInhibitor {
    Q_OBJECT
public:
    explicit FreedesktopInhibitor(QString busAddress = {}, bool useX11 = true);
    ~FreedesktopInhibitor() override;

    void request(const InhibitRequest& what) override;
    // Asks the bus which names have an owner, waiting 300 ms at most.
    bool canKeepScreenOn() override;
    QString holder() const override { return m_holder; }

private:
    // What one service handed out for the request held now.
    struct Hold {
        int service = 0; // in the order asked
        QVariant token;  // the portal's request handle (QDBusObjectPath) or a cookie (quint32)
    };

    void ask(int service, quint64 generation);
    void answered(int service, quint64 generation, const QDBusMessage& reply);
    void releaseHold();
    void setHolder(const QString& holder);

    QDBusConnection m_bus;
    std::optional<X11SaverSuspend> m_x11;
    InhibitRequest m_request;
    quint64 m_generation = 0;
    std::optional<Hold> m_hold;
    QString m_holder;
};

} // namespace tocsinet
