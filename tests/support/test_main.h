#pragma once

#include <QtTest>

// The tests of one folder are linked into one executable, so the link work is
// done once per folder; the executable runs one test class per process, named
// by its first argument (the test file's name, "test_alarm_snooze"), and CTest
// still reports each class as a test of its own. A test file ends with
// TOCSINET_TEST_MAIN(Class) or TOCSINET_TEST_GUILESS_MAIN(Class) where a single
// executable would have QTEST_MAIN or QTEST_GUILESS_MAIN, or with
// TOCSINET_TEST_ENTRY(argc, argv) { ... } where it had a main() of its own.

namespace tocsinet::test {

using TestEntry = int (*)(int argc, char** argv);

// Registers the entry of the test file at `sourceFile` (its __FILE__) under the
// file's name without folder and extension; returns true.
bool registerTest(const char* sourceFile, TestEntry entry);

// Points Qt at the X server scripts/test.sh starts (TOCSINET_TEST_DISPLAY) and
// returns -1; without one returns the exit status: 0 (skipped), or 1 where
// scripts/test.sh asked for that server (TOCSINET_REQUIRE_X11).
int useTestDisplay();

} // namespace tocsinet::test

#define TOCSINET_TEST_ENTRY(argc, argv)                                                                   \
    static int tocsinetTestEntry(int argc, char** argv);                                                  \
    [[maybe_unused]] static const bool tocsinetTestRegistered =                                           \
        ::tocsinet::test::registerTest(__FILE__, tocsinetTestEntry);                                      \
    static int tocsinetTestEntry(int argc, char** argv)

#define TOCSINET_TEST_RUN(TestObject, ...)                                                                \
    TOCSINET_TEST_ENTRY(argc, argv)                                                                       \
    {                                                                                                     \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                \
        __VA_ARGS__                                                                                       \
        TestObject tc;                                                                                    \
        QTEST_SET_MAIN_SOURCE_PATH                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                             \
    }

#define TOCSINET_TEST_MAIN(TestObject) TOCSINET_TEST_RUN(TestObject, QTEST_MAIN_SETUP())
#define TOCSINET_TEST_GUILESS_MAIN(TestObject) TOCSINET_TEST_RUN(TestObject, QTEST_QAPP_SETUP(QCoreApplication))

// A test on the real X server: the xcb platform on the test display, the
// Fusion style, then any further set-up given.
#define TOCSINET_X11_TEST_MAIN(TestObject, ...)                                                           \
    TOCSINET_TEST_ENTRY(argc, argv)                                                                       \
    {                                                                                                     \
        if (const int status = ::tocsinet::test::useTestDisplay(); status >= 0)                           \
            return status;                                                                                \
        QApplication app(argc, argv);                                                                     \
        QApplication::setStyle(QStringLiteral("Fusion"));                                                 \
        __VA_ARGS__                                                                                       \
        TestObject tc;                                                                                    \
        return QTest::qExec(&tc, argc, argv);                                                             \
    }
