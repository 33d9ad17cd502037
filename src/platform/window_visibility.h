#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace tocsinet {

// Tells whether a top-level window of the program can be seen, as the X
// server has it (on a connection of our own to Qt's server; Qt's reports
// none of this). Where Qt does not run on X11 it follows no window. A
// window cannot be seen while it is not viewable (unmapped, or inside a frame
// that a window manager unmapped to minimise it), while the server reports it
// fully obscured, or while the program's own windows in front of it cover it
// entirely: under a compositing manager the server reports no window as
// obscured, so the stacking order and places of our own (opaque) windows are
// read as well. A window that is only asked to minimise stays seen until the
// server unmaps it: without a window manager nobody does.
class WindowVisibility : public QObject {
    Q_OBJECT
public:
    explicit WindowVisibility(QObject* parent = nullptr);
    ~WindowVisibility() override;

    // Starts following the window (once it has a native window).
    void watch(QWidget* window);
    // Whether the X server's view of the window is known.
    bool follows(const QWidget* window) const;
    // False only while the X server says the window cannot be seen.
    bool isSeen(const QWidget* window) const;

signals:
    void changed();

private:
    struct X11;
    struct State {
        QPointer<QWidget> window;
        bool viewable = true;
        bool obscured = false; // the server's visibility notification
        bool covered = false;  // by the program's own windows in front
        bool told = true;      // seen, as last signalled
        bool seen() const { return viewable && !obscured && !covered; }
    };
    void readEvents();
    void handleEvents();
    void updateCovering();

    std::unique_ptr<X11> m_x11;
    QHash<quint32, State> m_windows; // by native window id
    bool m_stale = false;            // places or stacking may have changed
};

} // namespace tocsinet
