#pragma once
// The window tests of one program side by side: each test class registers itself by name
// with PELKO_WINDOW_TEST, in place of QTEST_MAIN, and the program runs the class its first
// argument names. CTest still starts one process a class; the program is compiled and linked
// once instead of once a class.

#include <QApplication>
#include <QtTest>
#include <map>
#include <string>

namespace pelko::test {

using WindowTestRun = int (*)(int argc, char** argv);

// The registered classes by name.
std::map<std::string, WindowTestRun>& window_tests();

struct WindowTestRegistration {
    WindowTestRegistration(const char* name, WindowTestRun run) {
        window_tests().emplace(name, run);
    }
};

// Runs the class argv[1] names with the other arguments, in an application set up as
// QTEST_MAIN sets it up and then by `prepare` (when given); without a known class, says
// which there are and returns 2.
int run_window_test(int argc, char** argv, void (*prepare)(QApplication&) = nullptr);

}  // namespace pelko::test

// Registers TestClass under its name as written (namespace included).
#define PELKO_WINDOW_TEST(TestClass)                                                 \
    static const pelko::test::WindowTestRegistration PELKO_WINDOW_TEST_JOIN(         \
        pelko_registered_test_, __COUNTER__)(#TestClass, [](int argc, char** argv) { \
        TestClass test;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                   \
        return QTest::qExec(&test, argc, argv);                                      \
    });
#define PELKO_WINDOW_TEST_JOIN(a, b) PELKO_WINDOW_TEST_JOIN_EXPANDED(a, b)
#define PELKO_WINDOW_TEST_JOIN_EXPANDED(a, b) a##b
