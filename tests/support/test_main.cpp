/*
 * Registers each test file's entry function under the file's base name and runs the one named by
 * the first command-line argument. The table is filled during static initialisation, before main
 * runs. useTestDisplay sends Qt to the test X server, or returns the exit status to use when there
 * is none.
 */
#include "test_main.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace tocsinet::test {
namespace {

std::map<std::string, TestEntry>& entries()
{
    // The table is a function-local static so that registrations made by static initialisers in
    // other files find it built, whatever order those files are initialised in.
    static std::map<std::string, TestEntry> table;
    return table;
}

} // namespace

bool registerTest(const char* sourceFile, TestEntry entry)
{
    std::string name(sourceFile);
    // "tests/unit/test_alarm.cpp" becomes "test_alarm". With no '/', npos + 1 wraps to 0 and
    // nothing is erased.
    name.erase(0, name.find_last_of('/') + 1);
    name.erase(name.find_last_of('.'));
    // A name registered twice stops the whole executable, so a test can never be run under the
    // wrong entry.
    if (!entries().emplace(name, entry).second) {
        std::fprintf(stderr, "two tests are named %s\n", name.c_str());
        std::abort();
    }
    return true;
}

int useTestDisplay()
{
    const QByteArray display = qgetenv("TOCSINET_TEST_DISPLAY");
    if (display.isEmpty()) {
        if (qEnvironmentVariableIsSet("TOCSINET_REQUIRE_X11")) {
            qCritical("scripts/test.sh could not start its X server");
            return 1;
        }
        qInfo("no test X server (run through scripts/test.sh): skipped");
        return 0;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return -1;
}

} // namespace tocsinet::test

int main(int argc, char** argv)
{
    const auto& entries = tocsinet::test::entries();
    const auto found = argc > 1 ? entries.find(argv[1]) : entries.end();
    if (found == entries.end()) {
        std::fprintf(stderr, "usage: %s TEST [QTest options]\ntests:", argv[0]);
        for (const auto& [name, entry] : entries)
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees its own name where a test executable sees its path.
    return found->second(argc - 1, argv + 1);
}
