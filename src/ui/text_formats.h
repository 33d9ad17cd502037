#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace tocsinet {

// The number at the start of a text as the forms read typed numbers: leading
// blanks skipped, an optional sign, digits with an optional decimal part;
// 0 when the text starts with no number.
double leadingNumber(const QString& text);

// A typed count (snooze minutes, automatic-snooze seconds): the leading
// number of the text, 0 without one, rounded to the nearest whole number
// with halves to the even neighbour, held in 16 bits. Numbers beyond the
// 16-bit range (which can be pasted) stay at its ends.
qint16 typedCount(const QString& text);
// One more, stopping at the largest 16-bit value instead of overflowing.
qint16 countUp(qint16 count);

// A time of day in the system's long time format (5:15:32 AM on an English
// system), the form shared by the live time and the stored alarm time.
QString longTimeText(const QTime& time);

// The date as month, day, four-digit year with the system's date separator.
QString dateLineText(const QDate& date);

// A fraction in the "Percent" number format: times 100, two decimals, "%".
QString percentText(double fraction);

// "hh:mm:ss AM/PM" of the LED display: 12-hour, two-digit hour, always English
// AM/PM.
QString ledTimeText(const QTime& time);

} // namespace tocsinet
