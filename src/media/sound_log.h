#pragma once

#include <QLoggingCategory>

namespace tocsinet {

// What the sound did that explains a quiet morning: a sound that could not
// be read or played, the output raised for a ring and put back. One line for
// each event, never one for each tick. Shown with
// QT_LOGGING_RULES="tocsinet.sound.debug=true"; warnings and information
// always reach the journal.
Q_DECLARE_LOGGING_CATEGORY(lcSound)

} // namespace tocsinet
