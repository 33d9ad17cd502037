#include "platform/window_visibility.h"

#include "platform/qt_x11.h"
#include "platform/xcb_reply.h"

#include <QApplication>
#include <QRegion>
#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace tocsinet {
namespace {

// Rounds of reading events and places before the rest waits for the next
// turn of the event loop.
constexpr int kRounds = 8;

} // namespace

struct WindowVisibility::X11 {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    QRect screen;
    std::unique_ptr<QSocketNotifier> notifier;

    ~X11()
    {
        notifier.reset();
        if (connection)
            xcb_disconnect(connection);
    }
};

WindowVisibility::WindowVisibility(QObject* parent) : QObject(parent)
{
    const QByteArray display = qtX11DisplayName();
    if (display.isEmpty())
        return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return;
    }
    m_x11 = std::make_unique<X11>();
    m_x11->connection = connection;
    m_x11->root = screens.data->root;
    m_x11->screen = QRect(0, 0, screens.data->width_in_pixels, screens.data->height_in_pixels);
    // Any top-level window (or window manager frame) mapped, moved, restacked
    // or unmapped may change what covers ours.
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, m_x11->root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(connection);
    m_x11->notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    connect(m_x11->notifier.get(), &QSocketNotifier::activated, this, &WindowVisibility::readEvents);
}

WindowVisibility::~WindowVisibility() = default;

void WindowVisibility::watch(QWidget* window)
{
    const quint32 id = window ? quint32(window->internalWinId()) : 0;
    if (!m_x11 || !id || m_windows.contains(id))
        return;
    m_windows.insert(id, State{window});
    const uint32_t events = XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_x11->connection, id, XCB_CW_EVENT_MASK, &events);
    m_stale = true;
    // The caller asks at once; the other watchers learn of it on the next
    // turn of the event loop.
    QTimer::singleShot(0, this, &WindowVisibility::readEvents);
    updateCovering();
    m_stale = false;
}

bool WindowVisibility::follows(const QWidget* window) const
{
    return window && m_windows.contains(quint32(window->internalWinId()));
}

bool WindowVisibility::isSeen(const QWidget* window) const
{
    if (!window)
        return true;
    const auto it = m_windows.constFind(quint32(window->internalWinId()));
    return it == m_windows.constEnd() || it->seen();
}

void WindowVisibility::readEvents()
{
    int round = 0;
    for (; round < kRounds; ++round) {
        handleEvents();
        if (!m_stale)
            break;
        m_stale = false;
        updateCovering();
    }
    if (round == kRounds)
        QTimer::singleShot(0, this, &WindowVisibility::readEvents);
    bool anyChange = false;
    for (State& state : m_windows) {
        anyChange = anyChange || state.told != state.seen();
        state.told = state.seen();
    }
    if (anyChange)
        emit changed();
}

// Takes the events that have arrived (also those read while waiting for a
// reply): visibility notifications are taken as they come; anything that
// moves, maps or restacks a window marks the places stale.
void WindowVisibility::handleEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_x11->connection)) {
        switch (event->response_type & ~0x80) {
        case XCB_VISIBILITY_NOTIFY: {
            const auto* visibility = reinterpret_cast<xcb_visibility_notify_event_t*>(event);
            if (auto it = m_windows.find(visibility->window); it != m_windows.end())
                it->obscured = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_windows.remove(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            m_stale = true;
            break;
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            m_stale = true;
            break;
        default:
            break;
        }
        std::free(event);
    }
}

// Reads from the server whether each watched window is viewable and whether
// the program's own viewable windows stacked above it cover all of it that
// lies on the screen.
void WindowVisibility::updateCovering()
{
    xcb_connection_t* c = m_x11->connection;
    std::vector<xcb_window_t> ids;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        ids.push_back(it.key());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto id = xcb_window_t(window->internalWinId());
        if (id && window->isVisible() && !window->testAttribute(Qt::WA_TranslucentBackground)
            && !m_windows.contains(id))
            ids.push_back(id);
    }

    struct Place {
        bool viewable = false;
        QRect rect;
        xcb_window_t top = 0; // the window's ancestor among the root's children
    };
    std::unordered_map<xcb_window_t, Place> places;
    {
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        std::vector<xcb_get_geometry_cookie_t> geometries;
        std::vector<xcb_translate_coordinates_cookie_t> origins;
        for (xcb_window_t id : ids) {
            attributes.push_back(xcb_get_window_attributes(c, id));
            geometries.push_back(xcb_get_geometry(c, id));
            origins.push_back(xcb_translate_coordinates(c, id, m_x11->root, 0, 0));
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            XcbReply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(c, attributes[i], nullptr));
            XcbReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometries[i], nullptr));
            XcbReply<xcb_translate_coordinates_reply_t> o(xcb_translate_coordinates_reply(c, origins[i], nullptr));
            if (a && g && o)
                places[ids[i]] = {a->map_state == XCB_MAP_STATE_VIEWABLE,
                                  QRect(o->dst_x, o->dst_y, g->width, g->height), ids[i]};
        }
    }
    for (auto& [id, place] : places) {
        for (xcb_window_t window = id;;) {
            XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
            if (!tree || tree->parent == m_x11->root || tree->parent == XCB_WINDOW_NONE) {
                place.top = window;
                break;
            }
            window = tree->parent;
        }
    }
    // The root's children, bottom to top.
    std::unordered_map<xcb_window_t, int> height;
    if (XcbReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, m_x11->root), nullptr)}) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            height[children[i]] = i;
    }
    auto heightOf = [&height](const Place& place) {
        const auto it = height.find(place.top);
        return it == height.end() ? -1 : it->second;
    };

    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        // A window the server cannot tell about counts as seen: a clock
        // that stops where it shows is worse than one ticking unseen.
        const auto found = places.find(it.key());
        if (found == places.end()) {
            it->viewable = true;
            it->covered = false;
            continue;
        }
        const Place& place = found->second;
        it->viewable = place.viewable;
        QRegion uncovered = QRegion(place.rect & m_x11->screen);
        const int own = heightOf(place);
        for (const auto& [otherId, other] : places) {
            if (otherId != it.key() && other.viewable && other.top != place.top && heightOf(other) > own)
                uncovered -= other.rect;
        }
        it->covered = uncovered.isEmpty();
    }
}

} // namespace tocsinet
