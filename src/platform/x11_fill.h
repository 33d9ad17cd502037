#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <span>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace tocsinet {

// Fills rectangles of a widget's top-level window straight on the X server, with
// fill-rectangle requests on Qt's own connection (so they keep their order
// with what Qt sends), past Qt's backing store: the caller keeps that store
// up to date itself, for the window's exposures.
class X11Fill {
public:
    // Fills the top-level window of `widget`, whatever its parents then.
    explicit X11Fill(QWidget* widget);
    ~X11Fill();
    X11Fill(const X11Fill&) = delete;
    X11Fill& operator=(const X11Fill&) = delete;

    // Whether fills can reach the window now: an exposed X11 window of a
    // 24-bit true-colour visual, one device pixel to a pixel.
    bool isReady();
    // Rectangles in window coordinates, each with its colour.
    void fill(std::span<const std::pair<QRect, QColor>> rects);

private:
    bool checkWindow(quint32 id);
    quint32 contextFor(quint32 pixel);
    void freeContexts();

    struct Context {
        quint32 pixel;
        quint32 gc;
    };
    static constexpr std::size_t kContexts = 4;

    QPointer<QWidget> m_widget;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_id = 0;
    std::vector<Context> m_contexts; // for window m_id
    bool m_trueColour = false;
};

} // namespace tocsinet
