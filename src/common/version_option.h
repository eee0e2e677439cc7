#pragma once
// "--version" on the command line of a desktop program: answered before any window system is
// needed, so that it works in a terminal without a display.

#include <ostream>

namespace pelko {

// When the arguments hold "--version", prints "<program> <version>" and returns true.
bool print_version_if_asked(int argc, const char* const* argv, const char* program,
                            std::ostream& out);

}  // namespace pelko
