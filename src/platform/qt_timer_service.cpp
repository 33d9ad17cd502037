#include "platform/qt_timer_service.h"

#include <QDateTime>
#include <QTimer>

namespace tocsinet {
namespace {

class QtTimer final : public Timer {
public:
    explicit QtTimer(QObject* parent) : Timer(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { onTimeout(); });
    }

    void reschedule() override
    {
        m_timer.stop();
        if (isEnabled())
            arm();
    }

private:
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
        if (isPhased())
            arm();
        fire();
    }

    QTimer m_timer;
};

} // namespace

Timer* QtTimerService::createTimer(QObject* parent, const QString& name, int intervalMs, bool enabled)
{
    auto* timer = new QtTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setEnabled(enabled);
    return timer;
}

} // namespace tocsinet
