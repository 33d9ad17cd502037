#include "ui/text_formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tocsinet {

double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

qint16 typedCount(const QString& text)
{
    // nearbyint rounds halves to the even neighbour in the default mode.
    const double whole = std::nearbyint(leadingNumber(text));
    return qint16(std::clamp(whole, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

qint16 countUp(qint16 count)
{
    return count == std::numeric_limits<qint16>::max() ? count : qint16(count + 1);
}

// The live time is written every second: the format is worked out once for
// each locale.
QString longTimeText(const QTime& time)
{
    struct Format {
        QLocale locale;
        QString text;
    };
    static thread_local std::optional<Format> cached;
    const QLocale locale;
    if (!cached || cached->locale != locale) {
        QString format = locale.timeFormat(QLocale::LongFormat);
        // The time zone is no part of a time of day.
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
        format.remove(zone);
        cached = Format{locale, format.trimmed()};
    }
    return locale.toString(time, cached->text);
}

QString dateLineText(const QDate& date)
{
    // The separator the system's short date uses; "/" where it uses none of
    // the usual ones (the C locale writes "13 Dec 2026").
    const QString shortFormat = QLocale().dateFormat(QLocale::ShortFormat);
    QChar separator = QLatin1Char('/');
    for (const QChar c : shortFormat) {
        if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
            separator = c;
            break;
        }
    }
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(date.month()) + separator + two(date.day()) + separator
           + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString percentText(double fraction)
{
    return QLocale().toString(fraction * 100.0, 'f', 2) + QLatin1Char('%');
}

// Written out character by character: the display formats it every second.
QString ledTimeText(const QTime& time)
{
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    char text[] = "00:00:00 AM";
    const auto two = [&text](int at, int n) {
        text[at] = char('0' + n / 10);
        text[at + 1] = char('0' + n % 10);
    };
    two(0, hour12);
    two(3, time.minute());
    two(6, time.second());
    if (time.hour() >= 12)
        text[9] = 'P';
    return QString::fromLatin1(text, sizeof text - 1);
}

} // namespace tocsinet
