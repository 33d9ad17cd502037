#include "platform/qt_timer_service.h"

#include "platform/window_visibility.h"

#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace tocsinet {
namespace {

class QtTimer final : public Timer {
public:
    QtTimer(QObject* parent, WindowVisibility* visibility) : Timer(parent), m_visibility(visibility)
    {
        if (m_visibility)
            QObject::connect(m_visibility, &WindowVisibility::changed, this, [this] { seenMayHaveChanged(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    }

    void reschedule() override
    {
        m_timer.stop();
        watchDisplay();
        if (isEnabled() && isSeen())
            arm();
    }

protected:
    // The display window was shown, hidden or covered: tick at once when it
    // is seen again, and sleep while it is not.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Expose || type == QEvent::Show || type == QEvent::Hide
            || type == QEvent::WindowStateChange || type == QEvent::WinIdChange)
            seenMayHaveChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    // Where the X server follows the window, only its word counts: a window
    // asked to minimise that nobody minimised is still on the screen.
    // Elsewhere Qt's: shown and exposed.
    bool isSeen() const
    {
        const QWidget* window = displayOnly();
        if (!window)
            return true;
        if (m_visibility && m_visibility->follows(window))
            return m_visibility->isSeen(window);
        const QWindow* handle = window->windowHandle();
        return window->isVisible() && handle && handle->isExposed();
    }

    void seenMayHaveChanged()
    {
        if (!displayOnly())
            return;
        const bool wasRunning = m_timer.isActive();
        watchDisplay();
        if (!isEnabled() || !isSeen()) {
            m_timer.stop();
        } else if (!wasRunning) {
            arm();
            QTimer::singleShot(0, this, [this] {
                if (isEnabled() && isSeen())
                    fire();
            });
        }
    }

    void watchDisplay()
    {
        QWidget* window = displayOnly();
        if (!window)
            return;
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle(); handle && handle != m_watchedHandle) {
            handle->installEventFilter(this);
            m_watchedHandle = handle;
        }
        if (m_visibility)
            m_visibility->watch(window);
    }

    bool isPhased() const { return wallPhase() >= 0 || isSecondBound(); }

    void arm()
    {
        if (!isPhased()) {
            m_timer.setSingleShot(false);
            m_timer.start(qMax(0, interval()));
            return;
        }
        const qint64 wall = QDateTime::currentMSecsSinceEpoch();
        m_timer.setSingleShot(true);
        m_timer.start(int(nextTickDelay(wall, interval(), wallPhase(), isSecondBound(), true)));
    }

    void onTimeout()
    {
        if (!isSeen()) {
            m_timer.stop();
            return;
        }
        if (isPhased())
            arm();
        fire();
    }

    QTimer m_timer;
    QPointer<QWindow> m_watchedHandle;
    WindowVisibility* m_visibility;
};

} // namespace

Timer* QtTimerService::createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled)
{
    auto* timer = new QtTimer(parent, m_visibility);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setEnabled(enabled);
    return timer;
}

} // namespace tocsinet
