// Pelko's window tests in one program: the first argument names the test class to run.

#include "support/window_tests.h"

int main(int argc, char** argv) { return pelko::test::run_window_test(argc, argv); }
