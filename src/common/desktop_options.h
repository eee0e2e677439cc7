#pragma once
// "--help" and "--version" of a desktop program, answered before any window system is
// needed: in a terminal without a display, and for help2man. Every other argument is Qt's.

#include <optional>
#include <ostream>
#include <string_view>

namespace pelko {

struct DesktopProgram {
    std::string_view name;  // "Pelko": the first word of the version line
    std::string_view help;  // the whole --help text
};

// When the arguments hold "--help" or "--version" (the first of them counts), prints the help
// or "<name> <version>" to out and gives the exit code: 0, or 1 with a line on err when out
// could not take it. Nothing when neither is asked for.
std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const DesktopProgram& program, std::ostream& out,
                                          std::ostream& err);

}  // namespace pelko
