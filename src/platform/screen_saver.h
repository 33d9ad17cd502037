#pragma once

#include <QObject>

#include <memory>

namespace tocsinet {

// Whether a screen saver is set and whether one is showing. Where Qt runs on
// X11 (also through Xwayland) that server's screen-saver settings and the
// MIT-SCREEN-SAVER extension answer; the running state is kept from the
// extension's notify events, so asking costs no round trip. Elsewhere no
// saver counts as set, and the freedesktop ScreenSaver service on the
// session bus answers "running".
class ScreenSaverMonitor : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverMonitor(QObject* parent = nullptr);
    ~ScreenSaverMonitor() override;

    bool isSet();
    bool isRunning();

signals:
    void runningChanged(bool running);

private:
    struct X11;
    void readX11Events();
    bool dbusActive() const;

    std::unique_ptr<X11> m_x11;
    bool m_running = false;
};

} // namespace tocsinet
