#include "platform/qt_timer_service.h"

#include "platform/window_visibility.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace tocsinet {
namespace {

// Whether controls in front of `widget` inside its window hide all of it: a
// shown, opaque sibling of it or of one of its parents, stacked above it,
// covering its whole place (as the clock's stage hides a panel made inside
// the clock while the clock is in front).
bool hiddenInsideWindow(const QWidget* widget)
{
    QRect place = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        place.translate(w->pos());
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            const auto* sibling = qobject_cast<const QWidget*>(siblings.at(i));
            if (sibling && !sibling->isWindow() && sibling->isVisible() && sibling->autoFillBackground()
                && sibling->palette().window().isOpaque() && sibling->geometry().contains(place))
                return true;
        }
    }
    return false;
}

} // namespace

class QtTimer;

// One wake of the process for all phased timers: timers due at the same
// wall-clock millisecond (the display, the date line, the power readout and
// the alarm check, all 1 ms after the second) tick in one wake, in the order
// they were scheduled. A timer is due at its wall-clock time, or once its
// delay has passed on the steady clock, whichever comes first: a wall clock
// set back never holds a tick up.
class WallWake : public QObject {
public:
    WallWake()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &WallWake::wake);
        m_steady.start();
    }

    void schedule(QtTimer* timer, qint64 wallMs, qint64 delayMs);
    void cancel(const QtTimer* timer);
    bool isScheduled(const QtTimer* timer) const;

private:
    struct Entry {
        QPointer<QtTimer> timer;
        qint64 wallDue;
        qint64 steadyDue;
        quint64 order;
    };
    void wake();
    void rearm();

    std::vector<Entry> m_entries;
    QTimer m_timer;
    QElapsedTimer m_steady;
    qint64 m_armedFor = -1; // the steady time the Qt timer is started for
    quint64 m_order = 0;
};

class QtTimer final : public Timer {
public:
    QtTimer(QObject* parent, WindowVisibility* visibility, WallWake* wake)
        : Timer(parent), m_visibility(visibility), m_wake(wake)
    {
        if (m_visibility)
            QObject::connect(m_visibility, &WindowVisibility::changed, this, [this] { seenMayHaveChanged(); });
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    }
    ~QtTimer() override { disarm(); }

    void reschedule() override
    {
        disarm();
        watchDisplay();
        if (isEnabled() && isSeen())
            arm();
    }

    void onTimeout()
    {
        if (!isEnabled() || !isSeen()) {
            disarm();
            return;
        }
        if (isPhased())
            arm();
        fire();
    }

protected:
    // The display window was shown, hidden or covered, or the display went
    // behind or in front of the controls beside it: tick at once when it is
    // seen again, and sleep while it is not.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Expose || type == QEvent::Show || type == QEvent::Hide
            || type == QEvent::WindowStateChange || type == QEvent::WinIdChange || type == QEvent::ZOrderChange)
            seenMayHaveChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    // Where the X server follows the window, only its word counts: a window
    // asked to minimise that nobody minimised is still on the screen.
    // Elsewhere Qt's: shown and exposed. A display made inside another
    // window (the panel within its clock on Wayland) is seen while it is
    // shown, no opaque control in front of it hides it (the clock's stage)
    // and that window is seen.
    bool isSeen() const
    {
        const QWidget* display = displayOnly();
        if (!display)
            return true;
        if (!display->isVisible() || hiddenInsideWindow(display))
            return false;
        const QWidget* window = display->window();
        if (m_visibility && m_visibility->follows(window))
            return m_visibility->isSeen(window);
        const QWindow* handle = window->windowHandle();
        return handle && handle->isExposed();
    }

    void seenMayHaveChanged()
    {
        if (!displayOnly())
            return;
        const bool wasRunning = isArmed();
        watchDisplay();
        if (!isEnabled() || !isSeen()) {
            disarm();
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
        QWidget* display = displayOnly();
        if (!display)
            return;
        QWidget* window = display->window();
        // The display and every parent up to its window: each may change its
        // place in the stacking among the controls beside it.
        for (QWidget* widget = display; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
            widget->installEventFilter(this);
        if (QWindow* handle = window->windowHandle(); handle && handle != m_watchedHandle) {
            handle->installEventFilter(this);
            m_watchedHandle = handle;
        }
        if (m_visibility)
            m_visibility->watch(window);
    }

    bool isPhased() const { return wallPhase() >= 0 || isSecondBound(); }
    bool isArmed() const { return m_timer.isActive() || (m_wake && m_wake->isScheduled(this)); }

    void arm()
    {
        if (!isPhased()) {
            m_timer.setSingleShot(false);
            m_timer.start(qMax(0, interval()));
            return;
        }
        if (!m_wake)
            return;
        const qint64 wall = QDateTime::currentMSecsSinceEpoch();
        m_wake->schedule(this, wall, nextTickDelay(wall, interval(), wallPhase(), isSecondBound(), true));
    }

    void disarm()
    {
        m_timer.stop();
        if (m_wake)
            m_wake->cancel(this);
    }

    QTimer m_timer; // free-running timers only
    QPointer<QWindow> m_watchedHandle;
    // The service's parts may go before the windows that own timers do.
    QPointer<WindowVisibility> m_visibility;
    QPointer<WallWake> m_wake;
};

void WallWake::schedule(QtTimer* timer, qint64 wallMs, qint64 delayMs)
{
    cancel(timer);
    m_entries.push_back({timer, wallMs + delayMs, m_steady.elapsed() + delayMs, m_order++});
    rearm();
}

void WallWake::cancel(const QtTimer* timer)
{
    const auto gone = std::remove_if(m_entries.begin(), m_entries.end(),
                                     [timer](const Entry& entry) { return entry.timer == timer || !entry.timer; });
    if (gone == m_entries.end())
        return;
    m_entries.erase(gone, m_entries.end());
    rearm();
}

bool WallWake::isScheduled(const QtTimer* timer) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [timer](const Entry& entry) { return entry.timer == timer; });
}

void WallWake::wake()
{
    const qint64 wall = QDateTime::currentMSecsSinceEpoch();
    const qint64 steady = m_steady.elapsed();
    std::vector<Entry> due;
    const auto waiting = std::partition(m_entries.begin(), m_entries.end(), [wall, steady](const Entry& entry) {
        return entry.timer && entry.wallDue > wall && entry.steadyDue > steady;
    });
    std::move(waiting, m_entries.end(), std::back_inserter(due));
    m_entries.erase(waiting, m_entries.end());
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.wallDue != b.wallDue ? a.wallDue < b.wallDue : a.order < b.order;
    });
    for (const Entry& entry : due) {
        // An earlier tick of this wake may have stopped, rescheduled or
        // deleted it.
        if (entry.timer && !isScheduled(entry.timer))
            entry.timer->onTimeout();
    }
    rearm();
}

void WallWake::rearm()
{
    if (m_entries.empty()) {
        m_timer.stop();
        return;
    }
    const auto next = std::min_element(m_entries.begin(), m_entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.steadyDue < b.steadyDue; });
    // The timers of one wake mostly schedule the same next wake: the Qt
    // timer is restarted only when it changes.
    if (m_timer.isActive() && m_armedFor == next->steadyDue)
        return;
    m_armedFor = next->steadyDue;
    m_timer.start(int(qMax<qint64>(0, next->steadyDue - m_steady.elapsed())));
}

QtTimerService::QtTimerService(WindowVisibility* visibility)
    : m_visibility(visibility), m_wake(std::make_unique<WallWake>())
{
}

QtTimerService::~QtTimerService() = default;

Timer* QtTimerService::createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled)
{
    auto* timer = new QtTimer(parent, m_visibility, m_wake.get());
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setEnabled(enabled);
    return timer;
}

} // namespace tocsinet
