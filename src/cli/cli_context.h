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
    // Whether `out` is this process's standard output on a terminal.
    bool out_is_terminal() const;

    // "pelko-cli: TEXT" as one line on stderr, its control characters escaped (paths and
    // names come from settings and data files), making `code` the exit code.
    void fail(const std::string& text, int code = kExitFailed);
    // The same line, leaving the exit code as it is.
    void say(const std::string& text);
};

// True when the prefix holds an installation whose settings file can be read. Otherwise says
// why (none there: run setup or give --prefix; or the file's path and the reason it cannot
// be read) and makes 1 the exit code. An empty settings file counts as none.
bool require_installation(CliContext& ctx, const Host& host);

}  // namespace pelko
