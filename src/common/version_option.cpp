/*
 * Scans each argument after the program name for an exact "--version". The first match prints the
 * line and ends the scan; any other argument is ignored.
 */
#include "common/version_option.h"

#include <string_view>

#include "common/version.h"

namespace pelko {

bool print_version_if_asked(int argc, const char* const* argv, const char* program,
                            std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            out << program << " " << kPelkoVersion << "\n";
            return true;
        }
    }
    return false;
}

}  // namespace pelko
