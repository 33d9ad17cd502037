#include "alarm/alarm_text.h"

#include <QRegularExpression>

#include <optional>

namespace tocsinet {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

// A whole number with blanks allowed before and after its digits.
std::optional<int> blankPaddedNumber(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + c.digitValue();
    }
    return value;
}

constexpr AlarmTextReading kRefused{AlarmTextVerdict::Refused, {}};

} // namespace

AlarmTextReading readAlarmText(const QString& t)
{
    if (t.size() <= 6)
        return {AlarmTextVerdict::TooShort, {}};

    // The hour: up to two digits after any leading blanks, 0 without one.
    qsizetype i = 0;
    while (i < t.size() && isBlank(t[i]))
        ++i;
    int hour = 0;
    for (int digits = 0; digits < 2 && i < t.size() && isDigit(t[i]); ++digits, ++i)
        hour = hour * 10 + t[i].digitValue();
    // The minutes: the two characters after the colon when it is third,
    // else the third and fourth.
    const std::optional<int> minutes = blankPaddedNumber(QStringView(t).mid(t[2] == QLatin1Char(':') ? 3 : 2, 2));
    if (!minutes)
        return kRefused;
    static const QStringList endings = {QStringLiteral("am"), QStringLiteral("pm"), QStringLiteral("AM"),
                                        QStringLiteral("PM")};
    if (!endings.contains(t.right(2)) || t.size() > 8 || *minutes >= 60 || hour >= 13)
        return kRefused;

    // What passed must also have the shape of a time, and that shape must
    // name the hour and minutes read above ("x5:15 am" and "7x15 am" do not).
    static const QRegularExpression shape(QStringLiteral("^ *([0-9]{1,2}) *: *([0-9]{1,2}) +([ap]m|[AP]M)$"));
    const QRegularExpressionMatch match = shape.match(t);
    if (!match.hasMatch() || match.captured(1).toInt() != hour || match.captured(2).toInt() != *minutes)
        return kRefused;
    const bool afternoon = match.captured(3).compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0;
    return {AlarmTextVerdict::Accepted, QTime(hour % 12 + (afternoon ? 12 : 0), *minutes)};
}

} // namespace tocsinet
