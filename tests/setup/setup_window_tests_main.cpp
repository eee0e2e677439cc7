// PelkoSetup's window tests in one program: the first argument names the test class to run.

#include <QApplication>

#include "setup/setup_application.h"
#include "support/window_tests.h"

int main(int argc, char** argv) {
    return pelko::test::run_window_test(argc, argv, [](QApplication& app) {
        pelko::prepare_setup_application(app);
        QApplication::setQuitOnLastWindowClosed(false);
    });
}
