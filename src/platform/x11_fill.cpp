/*
 * Draws solid rectangles into a widget's top-level X11 window by sending fill requests straight on
 * Qt's xcb connection. isReady gates every fill. On each new native window id it frees the old
 * graphics contexts, checks once that the window's visual takes 0xRRGGBB pixels, and caches the
 * answer. fill then groups the rectangles by colour and sends one request per colour, drawing on a
 * small cache of graphics contexts keyed by pixel value.
 */
#include "platform/x11_fill.h"

#include "platform/xcb_reply.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace tocsinet {
namespace {

// The visual's description in the server's setup.
const xcb_visualtype_t* findVisual(xcb_connection_t* c, xcb_visualid_t id)
{
    // Walks every visual of every depth of every screen in the setup data that xcb holds locally,
    // so no request reaches the server.
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == id)
                    return visuals.data;
            }
        }
    }
    return nullptr;
}

} // namespace

X11Fill::X11Fill(QWidget* widget) : m_widget(widget)
{
    // Off X11 the connection stays null and isReady always answers false.
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        m_connection = x11->connection();
}

X11Fill::~X11Fill()
{
    freeContexts();
}

void X11Fill::freeContexts()
{
    // The contexts were made for window m_id, so they go whenever that id changes.
    for (const Context& context : m_contexts)
        xcb_free_gc(m_connection, context.gc);
    m_contexts.clear();
}

// A graphics context that fills in that pixel value: one is kept for each
// colour the clock uses (the lit digits and the background, mostly), so a
// second's fills change no context.
quint32 X11Fill::contextFor(quint32 pixel)
{
    for (const Context& context : m_contexts) {
        if (context.pixel == pixel)
            return context.gc;
    }
    // With all four contexts in use, the last one takes the new colour: a fifth colour rewrites
    // it, and so would a sixth, while the first three keep theirs.
    if (m_contexts.size() == kContexts) {
        Context& reused = m_contexts.back();
        reused.pixel = pixel;
        xcb_change_gc(m_connection, reused.gc, XCB_GC_FOREGROUND, &pixel);
        return reused.gc;
    }
    const quint32 gc = xcb_generate_id(m_connection);
    // xcb takes the values in mask-bit order, foreground before graphics exposures; with exposures
    // off, no GraphicsExpose or NoExpose events come back.
    const uint32_t values[] = {pixel, 0}; // foreground, no graphics exposures
    xcb_create_gc(m_connection, gc, m_id, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    m_contexts.push_back({pixel, gc});
    return gc;
}

bool X11Fill::isReady()
{
    // Fill rectangles are in device pixels, so any scaling would make the widget's coordinates
    // wrong for them.
    if (!m_connection || !m_widget || m_widget->devicePixelRatioF() != 1.0)
        return false;
    const QWidget* window = m_widget->window();
    const QWindow* handle = window->windowHandle();
    const auto id = quint32(window->internalWinId());
    if (!handle || !handle->isExposed() || !id)
        return false;
    // The visual is checked once per window id; a recreated native window brings a new id and a
    // new check.
    if (id != m_id) {
        m_id = id;
        m_trueColour = checkWindow(id);
    }
    return m_trueColour;
}

// A window whose pixel values are 0xRRGGBB.
bool X11Fill::checkWindow(quint32 id)
{
    xcb_connection_t* c = m_connection;
    freeContexts();
    // Both requests go out before either reply is awaited, costing one round trip.
    const auto attributesCookie = xcb_get_window_attributes(c, id);
    const auto geometryCookie = xcb_get_geometry(c, id);
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
    XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr));
    // An error gives a null reply, so a failed request also answers false.
    if (!attributes || !geometry || geometry->depth != 24)
        return false;
    const xcb_visualtype_t* visual = findVisual(c, attributes->visual);
    // With these masks, colour.rgb() & 0xFFFFFF as used in fill is already the right pixel value.
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != 0xFF0000
        || visual->green_mask != 0x00FF00 || visual->blue_mask != 0x0000FF)
        return false;
    return true;
}

void X11Fill::fill(std::span<const std::pair<QRect, QColor>> rects)
{
    if (rects.empty() || !isReady())
        return;
    // Each outer pass takes the first rectangle not yet sent and gathers every later one of its
    // colour. For example, red, black, red gives two requests: red with two rectangles, black with
    // one.
    std::vector<bool> done(rects.size(), false);
    std::vector<xcb_rectangle_t> batch;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (done[i])
            continue;
        const QColor colour = rects[i].second;
        batch.clear();
        for (std::size_t j = i; j < rects.size(); ++j) {
            if (done[j] || rects[j].second != colour)
                continue;
            const QRect& r = rects[j].first;
            batch.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
            done[j] = true;
        }
        xcb_poly_fill_rectangle(m_connection, m_id, contextFor(colour.rgb() & 0xFFFFFF), uint32_t(batch.size()),
                                batch.data());
    }
    // Sends the requests at once rather than at Qt's next flush.
    xcb_flush(m_connection);
}

} // namespace tocsinet
