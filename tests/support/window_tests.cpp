/*
 * Holds the registry that PELKO_WINDOW_TEST fills before main runs, and the runner that starts one
 * class from it.
 */
#include "support/window_tests.h"

#include <cstdio>
#include <vector>

namespace pelko::test {

std::map<std::string, WindowTestRun>& window_tests() {
    // A static inside a function is built on first use, so registrations made during other files'
    // static initialisation always find the map.
    static std::map<std::string, WindowTestRun> tests;
    return tests;
}

int run_window_test(int argc, char** argv, void (*prepare)(QApplication&)) {
    const auto found = argc > 1 ? window_tests().find(argv[1]) : window_tests().end();
    if (found == window_tests().end()) {
        std::fprintf(stderr, "usage: %s TEST_CLASS [QtTest options]\nTest classes:\n", argv[0]);
        for (const auto& [name, run] : window_tests()) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // QtTest reads the arguments after the class's name as its own.
    std::vector<char*> arguments{argv[0]};
    // argv[1], the class name, is dropped here, leaving argv[0] and the QtTest options.
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    int count = static_cast<int>(arguments.size());
    // As with argv, a null ends the array; `count` does not include it.
    arguments.push_back(nullptr);
    // QApplication keeps a reference to `count`, so `count` and `arguments` must live until the
    // test returns.
    QApplication app(count, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (prepare) prepare(app);
    return found->second(count, arguments.data());
}

}  // namespace pelko::test
