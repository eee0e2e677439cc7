#include "cli/cli_context.h"

#include <unistd.h>

#include <iostream>

namespace pelko {

bool CliContext::colour_out() const {
    return colour_wanted(colour, &out == &std::cout && ::isatty(STDOUT_FILENO));
}

}  // namespace pelko
