#pragma once

#include <QHash>
#include <QObject>
#include <QWidget>

#include <memory>

namespace tocsinet {

// Tells whether a top-level window is entirely covered by other windows, from
// the X server's visibility notifications (its own connection; Qt's does not
// report covering). Where no X server answers, or a compositing window
// manager hides covering, windows read as seen.
class WindowVisibility : public QObject {
    Q_OBJECT
public:
    explicit WindowVisibility(QObject* parent = nullptr);
    ~WindowVisibility() override;

    // Starts following the window (once it has a native window).
    void watch(QWidget* window);
    bool isCovered(const QWidget* window) const;

signals:
    void changed();

private:
    struct X11;
    void readEvents();

    std::unique_ptr<X11> m_x11;
    QHash<quint64, bool> m_covered; // native window id -> fully covered
};

} // namespace tocsinet
