/*
 * Implements CliContext's colour test and its stderr lines, and the installation check verbs make
 * before reading data. fail and say share one line format, fail also sets the exit code, and
 * require_installation reports through fail.
 */
#include "cli/cli_context.h"

#include <unistd.h>

#include <iostream>

#include "cli/terminal_text.h"
#include "common/settings/settings_file.h"
#include "wording/english_text.h"

namespace pelko {

bool CliContext::colour_out() const { return colour_wanted(colour, out_is_terminal()); }

// Only the real std::cout can count as a terminal, so streams passed in by tests never get colours
// under --color auto.
bool CliContext::out_is_terminal() const { return &out == &std::cout && ::isatty(STDOUT_FILENO); }

void CliContext::fail(const std::string& text, int code) {
    say(text);
    exit_code = code;
}

void CliContext::say(const std::string& text) {
    err << "pelko-cli: " << escape_controls(text) << "\n";
}

bool require_installation(CliContext& ctx, const Host& host) {
    const Result<SettingsRecord> settings = read_settings(host);
    if (settings) return true;
    const Error& error = settings.error();
    if (settings_absent(error)) {
        ctx.fail("no installation at " + host.prefix().string() + ": no settings file " +
                 host.settings_file().string() +
                 "; run 'pelko-cli setup' to make one, or give its prefix with --prefix");
    } else {
        ctx.fail(english_text(error));
    }
    return false;
}

}  // namespace pelko
