#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

struct wl_surface;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;

namespace tocsinet {

// Keeps a Wayland compositor from going idle (blanking, locking) while a
// window of ours is shown, through its idle-inhibit protocol
// (zwp_idle_inhibit_manager_v1): the one way to ask sway and the other
// wlroots desktops, whose idle daemon (swayidle) hears nothing else; KWin,
// and mutter from 45 on, honour it too. The compositor holds the inhibitor
// only while the surface it was made on is visible.
//
// The inhibitor is made on Qt's own connection and on the window's own
// wl_surface (Qt's native interface hands both out). Qt makes a window's
// surface anew each time it is shown and destroys it as the window hides,
// so the window is followed: the inhibitor is taken as its surface appears,
// and let go as it hides. Where Qt does not run on Wayland, or the
// compositor does not offer the protocol, nothing is held.
class WaylandIdleInhibitor final : public QObject {
public:
    WaylandIdleInhibitor();
    ~WaylandIdleInhibitor() override;
    WaylandIdleInhibitor(const WaylandIdleInhibitor&) = delete;
    WaylandIdleInhibitor& operator=(const WaylandIdleInhibitor&) = delete;

    // The compositor offers the protocol.
    bool available() const { return m_manager != nullptr; }
    // Holds the compositor awake on this window's surface while it is
    // shown; none (nullptr) lets go.
    void hold(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void release();

    zwp_idle_inhibit_manager_v1* m_manager = nullptr;
    QPointer<QWindow> m_window;
    wl_surface* m_surface = nullptr; // the surface the inhibitor was made on
    zwp_idle_inhibitor_v1* m_inhibitor = nullptr;
};

} // namespace tocsinet
