#include "setup/setup_sources.h"

#include <cstdlib>
#include <system_error>

namespace pelko {

SetupSources SetupSources::find(const std::filesystem::path& setup_dir) {
    std::filesystem::path dir = setup_dir;
    if (const char* source = std::getenv("PELKO_SETUP_SOURCE"); source && *source) dir = source;
    SetupSources sources{dir, dir};
    std::error_code ec;
    // An installed setup lives in <prefix>/bin and its help file in <prefix>/share/pelko/help.
    const auto installed_help = dir.parent_path() / "share" / "pelko" / "help";
    if (!std::filesystem::exists(dir / kHelpFileName, ec) &&
        std::filesystem::exists(installed_help / kHelpFileName, ec)) {
        sources.help_dir = installed_help;
    }
    return sources;
}

}  // namespace pelko
