#pragma once

#include <QString>
#include <QTime>

namespace tocsinet {

enum class AlarmTextVerdict {
    TooShort, // 6 characters or fewer: refused before anything else is looked at
    Refused,  // no time of day in the "5:15 am" form
    Accepted, // names a time of day, which arming stores
};

struct AlarmTextReading {
    AlarmTextVerdict verdict;
    QTime time; // valid exactly when accepted
};

// The one reading of a typed alarm time (its line breaks as CR LF), used by
// Set Alarm's tests and by the arming alike, so that every text the tests
// let through arms the time it names. Seven or eight characters: an hour of
// one or two digits, a colon, minutes of one or two digits, at least one
// blank and "am", "pm", "AM" or "PM"; blanks may stand before the hour and
// around the colon and the minutes. Only the blank character counts as a
// blank: a tab, a line break or a no-break space refuses the text.
AlarmTextReading readAlarmText(const QString& typed);

} // namespace tocsinet
