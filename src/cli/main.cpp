#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli_app.h"
#include "cli/fd_output.h"

int main(int argc, char** argv) {
    // A closed pipe ends the program quietly, even when the parent ignored SIGPIPE.
    std::signal(SIGPIPE, SIG_DFL);
    pelko::FdOutput stdout_buffer(STDOUT_FILENO);
    std::streambuf* const stdout_before = std::cout.rdbuf(&stdout_buffer);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = pelko::run_cli(args, std::cout, std::cerr);
    std::cout.rdbuf(stdout_before);
    return code;
}
