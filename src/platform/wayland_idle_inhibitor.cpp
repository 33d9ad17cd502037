#include "platform/wayland_idle_inhibitor.h"

#include <QEvent>
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <idle-inhibit-unstable-v1-client-protocol.h>
#include <wayland-client.h>

#include <cstring>

namespace tocsinet {
namespace {

QPlatformNativeInterface* qtNative()
{
    return QGuiApplication::platformName() == QLatin1String("wayland") ? QGuiApplication::platformNativeInterface()
                                                                        : nullptr;
}

wl_display* qtDisplay()
{
    QPlatformNativeInterface* native = qtNative();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

void onInhibitManager(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t)
{
    if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
        *static_cast<zwp_idle_inhibit_manager_v1**>(data) = static_cast<zwp_idle_inhibit_manager_v1*>(
            wl_registry_bind(registry, id, &zwp_idle_inhibit_manager_v1_interface, 1));
    }
}

void onInhibitManagerRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kManagerListener = {onInhibitManager, onInhibitManagerRemoved};

// The compositor's manager, bound on Qt's connection. The globals are read
// on a queue of our own, so that Qt's queue (read by Qt's own thread) never
// sees our registry; the manager, which has no events, then goes to Qt's
// default queue and outlives the registry.
zwp_idle_inhibit_manager_v1* bindManager(wl_display* display)
{
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    zwp_idle_inhibit_manager_v1* manager = nullptr;
    wl_registry_add_listener(registry, &kManagerListener, &manager);
    wl_display_roundtrip_queue(display, queue);
    if (manager)
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(manager), nullptr);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return manager;
}

} // namespace

WaylandIdleInhibitor::WaylandIdleInhibitor()
{
    if (wl_display* display = qtDisplay())
        m_manager = bindManager(display);
}

WaylandIdleInhibitor::~WaylandIdleInhibitor()
{
    hold(nullptr);
    if (m_manager)
        zwp_idle_inhibit_manager_v1_destroy(m_manager);
}

void WaylandIdleInhibitor::hold(QWindow* window)
{
    if (!m_manager)
        return;
    if (window != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        release();
        m_window = window;
        if (m_window)
            m_window->installEventFilter(this);
    }
    follow();
}

bool WaylandIdleInhibitor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // The surface goes with the window's hiding.
        release();
        break;
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
        follow();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The inhibitor stands on the window's surface of now: taken anew on a new
// surface, let go when there is none.
void WaylandIdleInhibitor::follow()
{
    wl_surface* surface = nullptr;
    if (m_window && m_window->isVisible() && m_window->handle()) {
        if (QPlatformNativeInterface* native = qtNative())
            surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", m_window));
    }
    if (surface == m_surface)
        return;
    release();
    if (!surface)
        return;
    m_surface = surface;
    m_inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(m_manager, surface);
    wl_display_flush(qtDisplay());
}

void WaylandIdleInhibitor::release()
{
    if (m_inhibitor) {
        zwp_idle_inhibitor_v1_destroy(m_inhibitor);
        wl_display_flush(qtDisplay());
    }
    m_inhibitor = nullptr;
    m_surface = nullptr;
}

} // namespace tocsinet
