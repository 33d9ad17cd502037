/*
 * readPowerSupply walks each folder under the root and reads its short text attributes. Supplies
 * scoped to a device are skipped. Mains and USB supplies record the line state, and batteries add
 * their capacity and status. The results are then folded into one PowerStatus.
 */
#include "platform/power_supply.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace tocsinet {
namespace {

QString readAttribute(const QDir& dir, const char* name)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the first 64 bytes are read, trimmed; a file that will not open reads as empty.
    return QString::fromLatin1(file.read(64)).trimmed();
}

std::optional<int> readNumber(const QDir& dir, const char* name)
{
    bool ok = false;
    const int value = readAttribute(dir, name).toInt(&ok);
    // Empty or non-numeric text becomes nullopt, which the caller treats as unknown.
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

PowerStatus readPowerSupply(const QString& root)
{
    bool sawLine = false, lineOnline = false, lineUnknown = false;
    int batteries = 0, percentSum = 0;
    bool percentUnknown = false;
    QString batteryState;

    const QDir base(root);
    const QStringList entries = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& entry : entries) {
        const QDir dir(base.filePath(entry));
        if (readAttribute(dir, "scope") == QLatin1String("Device"))
            continue; // a mouse's or headset's own battery
        const QString type = readAttribute(dir, "type");
        if (type == QLatin1String("Mains") || type.startsWith(QLatin1String("USB"))) {
            sawLine = true;
            const auto online = readNumber(dir, "online");
            // A missing online value, or any value other than 0 or 1, marks the line unknown.
            if (!online || (*online != 0 && *online != 1))
                lineUnknown = true;
            else if (*online == 1)
                lineOnline = true;
        } else if (type == QLatin1String("Battery")) {
            ++batteries;
            const auto capacity = readNumber(dir, "capacity");
            if (!capacity || *capacity < 0 || *capacity > 100)
                percentUnknown = true;
            else
                percentSum += *capacity;
            // With several batteries, the status of the last one listed is kept.
            batteryState = readAttribute(dir, "status");
        }
    }

    PowerStatus status;
    if (!sawLine && batteries == 0) {
        status.acLineStatus = 1;
        return status;
    }
    // Any online line wins. Readable lines that are all 0 mean battery power. With no line at all,
    // the battery's status decides. Otherwise the default is left.
    if (lineOnline)
        status.acLineStatus = 1;
    else if (sawLine && !lineUnknown)
        status.acLineStatus = 0;
    else if (!sawLine && batteryState == QLatin1String("Discharging"))
        status.acLineStatus = 0;
    else if (!sawLine && (batteryState == QLatin1String("Charging") || batteryState == QLatin1String("Full")))
        status.acLineStatus = 1;
    // The charge is a truncated average: 81 and 60 give 70. One unreadable battery leaves the
    // whole charge unknown.
    if (batteries > 0 && !percentUnknown)
        status.batteryLifePercent = quint8(percentSum / batteries);
    return status;
}

} // namespace tocsinet
