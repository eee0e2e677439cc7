/*
 * Scans the arguments after the program name for the first help or version request and answers it
 * on the given streams. Every other argument is skipped and left to the caller.
 */
#include "common/desktop_options.h"

#include "common/version.h"

namespace pelko {

std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const DesktopProgram& program, std::ostream& out,
                                          std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--help") {
            out << program.help;
        } else if (arg == "--version") {
            out << program.name << " " << kPelkoVersion << "\n";
        } else {
            continue;
        }
        // The flush shows whether the text really reached out. A failed write gives exit code 1
        // instead of 0.
        if (out.flush()) return 0;
        err << program.name << ": cannot write to standard output\n";
        return 1;
    }
    return std::nullopt;
}

}  // namespace pelko
