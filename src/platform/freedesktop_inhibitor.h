#pragma once

#include "platform/desktop_inhibitor.h"
#include "platform/wayland_idle_inhibitor.h"
#include "platform/x11_saver_suspend.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <array>
#include <optional>

namespace tocsinet {

// DesktopInhibitor over the session bus (or the bus at `busAddress`, for
// tests). The screen and suspend are held apart, each by the first service
// that really takes it, asked in turn:
// - GNOME's session manager, with the program's application id: GNOME
//   blanks, locks and suspends on idle from its inhibitors alone;
// - the desktop portal: a request counts as held only once the portal's
//   Response says so (0), since the call itself only hands out a request
//   handle; GNOME's back end refuses an unsandboxed program and anything
//   but idle, KDE's takes both;
// - the freedesktop screen saver (KDE, Xfce, Cinnamon, MATE), for the
//   screen only: it knows nothing of suspend.
// A sandboxed program asks the portal first, since it is the one service it
// may reach. Nothing waits on the bus; an answer to a request that was
// replaced meanwhile is given back as it arrives, even after this object is
// gone. With `useDisplayServer` the display server is asked too while the
// screen is to stay on: where Qt runs on X11 its own saver is suspended,
// where Qt runs on Wayland the compositor is held awake on the clock
// window's surface (wayland_idle_inhibitor.h). That hold stands beside the
// bus's, and is named "idle-inhibit" where no service on the bus holds the
// screen.
//
// The screen is asked for with the inhibit flag for idle (8), suspend with
// the one for suspend (4). gnome-session is told the application id
// net.tocsinet.Tocsinet (the desktop entry's name) and the clock window's X
// id. The portal's Response is listened for on the request path made from
// our handle token before the call goes; no answer within portalAnswerMs
// counts as a refusal. A new request keeps what is held until its own answer
// has come.
class FreedesktopInhibitor final : public DesktopInhibitor {
    Q_OBJECT
public:
    enum class Reach { Direct, Sandboxed };
    // How long the portal may take to tell its answer before the next
    // service is asked.
    static constexpr int kPortalAnswerMs = 5000;

    explicit FreedesktopInhibitor(QString busAddress = {}, bool useDisplayServer = true, Reach reach = reachHere(),
                                  int portalAnswerMs = kPortalAnswerMs);
    ~FreedesktopInhibitor() override;

    void request(const InhibitRequest& what) override;
    // Asks the bus which names have an owner, waiting 300 ms at most.
    bool canKeepScreenOn() override;
    // "gnome-session", or the two holders joined by "+" (the screen's first)
    // when the screen and suspend are held by different services.
    QString holder() const override { return m_holder; }
    // Who holds the screen on, and who holds suspend off; empty while none.
    QString screenHolder() const;
    QString suspendHolder() const;

    // Whether this program runs in a sandbox (Flatpak, Snap).
    static Reach reachHere();

private:
    // What one service handed out.
    struct Hold {
        int service = 0; // in kServices' order
        QVariant token;  // the portal's request handle (QDBusObjectPath) or a cookie (quint32)
    };
    // What one need (the screen, or suspend) is up to.
    struct Need {
        quint32 flag = 0;
        bool wanted = false;
        bool settled = true;
        std::optional<Hold> held;
        // The hold of the request before, kept until the new one has its
        // answer, so that a changed reason never lets the screen go.
        std::optional<Hold> previous;
    };

    void ask(Need& need, int step, quint64 generation);
    void answered(Need& need, int step, quint64 generation, std::optional<QVariant> token);
    void release(std::optional<Hold>& hold);
    void settle();
    QString holderOf(const Need& need) const;
    bool compositorHoldsScreen() const;

    QDBusConnection m_bus;
    std::optional<X11SaverSuspend> m_x11;
    std::optional<WaylandIdleInhibitor> m_wayland;
    std::array<int, 3> m_order; // the services, in the order asked
    int m_portalAnswerMs;
    InhibitRequest m_request;
    quint64 m_generation = 0;
    std::array<Need, 2> m_needs; // the screen, then suspend
    QString m_holder;
};

} // namespace tocsinet
