#pragma once

#include <QDateTime>

namespace tocsinet {

// The current local date and time as the user's desktop shows it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace tocsinet
