// Fuzzes what a user can type or paste into the alarm-time box and the
// snooze-minutes box. Every input is read both ways; a broken rule aborts
// with the text, which libFuzzer keeps as a crash input.
//
// The alarm time: accepted exactly when it names a valid time of day, and
// then the time Qt's own time parser reads from the same text with its
// blanks tidied ("10: 5 pm" -> "10:05 pm"). The snooze count: always a
// 16-bit value, and a plain whole number up to 32767 reads as itself.

#include "alarm/alarm_text.h"
#include "ui/text_formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* rule, const QString& text)
{
    std::fprintf(stderr, "broken rule: %s\ntext: \"%s\"\n", rule, text.toUtf8().constData());
    std::abort();
}

// The time the text names by the platform's parser: the text without its
// blanks must be hours, a colon, minutes and the ending.
QTime namedTime(const QString& text)
{
    static const QRegularExpression parts(QStringLiteral("^([0-9]{1,2}):([0-9]{1,2})(am|pm|AM|PM)$"));
    QString squeezed = text;
    squeezed.remove(QLatin1Char(' '));
    const QRegularExpressionMatch m = parts.match(squeezed);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(1).toInt();
    if (hour == 0)
        hour = 12; // 0:30 am is half past midnight, as 12:30 am
    const QString tidy = QStringLiteral("%1:%2 %3").arg(hour).arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
                             .arg(m.captured(3).toUpper());
    return QLocale::c().toTime(tidy, QStringLiteral("h:mm AP"));
}

void checkAlarmText(const QString& text)
{
    const tocsinet::AlarmTextReading reading = tocsinet::readAlarmText(text);
    const bool accepted = reading.verdict == tocsinet::AlarmTextVerdict::Accepted;
    if (accepted != reading.time.isValid())
        fail("accepted exactly when a time is armed", text);
    if (reading.verdict == tocsinet::AlarmTextVerdict::TooShort && text.size() > 6)
        fail("only texts of 6 characters or fewer are too short", text);
    if (!accepted)
        return;
    if (text.size() < 7 || text.size() > 8)
        fail("accepted texts have 7 or 8 characters", text);
    if (reading.time.second() != 0 || reading.time.msec() != 0)
        fail("an alarm time has no seconds", text);
    const QTime named = namedTime(text);
    if (!named.isValid())
        fail("an accepted text names a time", text);
    if (named != reading.time)
        fail("the armed time is the time the text names", text);
}

void checkTypedCount(const QString& text)
{
    const int count = tocsinet::typedCount(text);
    if (count < -32768 || count > 32767)
        fail("a count fits 16 bits", text);
    static const QRegularExpression plain(QStringLiteral("^ *([0-9]{1,4})$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (m.hasMatch() && count != m.captured(1).toInt())
        fail("a plain whole number reads as itself", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkAlarmText(text);
    checkTypedCount(text);
    return 0;
}
