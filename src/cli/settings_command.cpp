/*
 * Registers the settings verb. It prints the settings file's path and byte length, then each
 * folder field of the record decoded from CP932, then every reserved byte range at its offset. The
 * path and folder texts go through escape_controls so stored bytes cannot drive the terminal.
 */
#include "cli/settings_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iomanip>

#include "cli/cli_context.h"
#include "cli/terminal_text.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"

namespace pelko {

namespace {

// "30 zero bytes", or the bytes in hexadecimal when any is not zero.
std::string describe_reserved(std::string_view bytes) {
    // all_of is true on an empty range, so a zero-length range prints as "0 zero bytes"; the bytes
    // 01 ff print as "01ff".
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; })) {
        return std::to_string(bytes.size()) + " zero bytes";
    }
    std::string hex;
    for (unsigned char b : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", b);
        hex += buf;
    }
    return hex;
}

}  // namespace

void add_settings_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("settings", "show the settings record field by field");
    verb->callback([&ctx] {
        const Host host = ctx.host();
        if (!require_installation(ctx, host)) return;
        const auto file = host.settings_file();
        // An unreadable file is shown as 0 bytes and does not stop the listing.
        const auto length = read_file(file).value_or(std::string()).size();
        ctx.out << "file\t" << escape_controls(file.string()) << " (" << length << " bytes)\n";
        const SettingsRecord record = load_settings(host);
        for (const auto& f : kFolderFields) {
            ctx.out << f.name << "\t" << escape_controls(decode_cp932(record.folder(f.folder)))
                    << "\n";
        }
        for (const ReservedBytes& reserved : kReservedBytes) {
            // Each range is cut from the raw record bytes by its offset and length.
            ctx.out << "reserved@" << reserved.offset << "\t"
                    << describe_reserved(record.bytes().substr(reserved.offset, reserved.length))
                    << "\n";
        }
    });
}

}  // namespace pelko
