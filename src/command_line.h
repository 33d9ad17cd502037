#pragma once

#include <optional>

namespace tocsinet {

// Reads the command line before any window system is touched. "--help" and
// "--version" answer on standard output and give 0; anything else given is
// an error of one line on standard error and gives 2. With nothing to say,
// nothing: the program goes on to open its windows.
std::optional<int> answerCommandLine(int argc, char* argv[]);

} // namespace tocsinet
