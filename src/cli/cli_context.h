#pragma once
// What every pelko-cli verb is handed: its streams and where the installation lives.

#include <filesystem>
#include <ostream>
#include <string>

#include "cli/colour_choice.h"
#include "common/host/host.h"

namespace pelko {

// Exit codes of pelko-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliContext {
    std::ostream& out;
    std::ostream& err;
    std::string prefix_override;  // --prefix
    int exit_code = kExitOk;
    ColourChoice colour = ColourChoice::automatic;  // --color

    Host host() const { return Host::from_environment(prefix_override); }
    // Whether what goes to `out` carries colours.
    bool colour_out() const;
};

}  // namespace pelko
