/*
 * Registers the setup verb, which writes a default settings file and its folder tree, or keeps a
 * settings file that already holds something. run_setup picks the path. Without --force, the
 * existing file is read and only the folders it names are created. With --force, the file is first
 * renamed to a .bak backup, then install_folders writes the defaults. Every error goes through
 * ctx.fail, and later steps check ctx.exit_code or the install report before printing success.
 */
#include "cli/setup_command.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cli/cli_context.h"
#include "cli/terminal_text.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/settings/folder_install.h"
#include "common/settings/settings_file.h"
#include "common/sjis.h"
#include "wording/english_text.h"

namespace pelko {

namespace {

// Creates the folders a kept settings file names, and the year folders of its race cards,
// as the installation would; says which could not be made.
void create_named_folders(CliContext& ctx, const Host& host, const SettingsRecord& record) {
    // Failures are gathered and reported at the end, so one folder that cannot be made does not
    // stop the others from being tried.
    std::vector<std::string> failed;
    for (const Error& folder : create_settings_folders(host, record))
        failed.push_back(folder.value);
    // Year folders are made by appending to den1_folder's CP932 text and turning the result into a
    // host path with to_host; a failed path is decoded from CP932 for the message.
    for (const char* year : {"1999\\", "2000\\", "2001\\"}) {
        const std::string path = record.den1_folder() + year;
        if (!make_folder(host.to_host(path))) failed.push_back(decode_cp932(path));
    }
    for (const auto& folder : failed) ctx.fail("folder could not be created: " + folder);
}

// Moves the settings file aside as KIV.INI.bak, replacing an older backup.
bool back_up_settings(CliContext& ctx, const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".bak";
    // On POSIX, rename replaces an existing backup; when it fails, errno gives the reason and the
    // settings file stays where it was.
    if (std::rename(file.c_str(), backup.c_str()) != 0) {
        ctx.fail("cannot rename " + file.string() + " to " + backup.string() + ": " +
                 std::strerror(errno));
        return false;
    }
    ctx.out << "Settings file kept as " << escape_controls(backup.string()) << "\n";
    return true;
}

void run_setup(CliContext& ctx, bool force) {
    const Host host = ctx.host();
    const std::filesystem::path file = host.settings_file();
    struct stat st {};
    // An empty file counts as none, as the programs read it.
    const bool present = ::stat(file.c_str(), &st) == 0 && st.st_size > 0;
    // Without --force an existing record is never rewritten; a file that cannot be read as
    // settings stops here with its error.
    if (present && !force) {
        const Result<SettingsRecord> record = read_settings(host);
        if (!record) {
            ctx.fail(english_text(record.error()));
            return;
        }
        create_named_folders(ctx, host, *record);
        // create_named_folders reports through ctx.fail, so a changed exit code means some folder
        // was not made, and the kept-file message is skipped.
        if (ctx.exit_code != kExitOk) return;
        ctx.out << "Kept the settings file " << escape_controls(file.string())
                << " as it is and created the folders it names; 'pelko-cli setup --force' "
                   "writes the defaults\n";
        return;
    }
    // The backup must succeed before anything is written, so the old file is never overwritten in
    // place.
    if (present && !back_up_settings(ctx, file)) return;

    const FolderInstallReport report = install_folders(host, default_folder_texts());
    // Refusals are reported alone; the settings-written and failed-folder fields of the report are
    // not looked at then.
    if (!report.refused.empty()) {
        for (const Error& refusal : report.refused) {
            ctx.fail(english_text(refusal) + "; nothing was written");
        }
        return;
    }
    // A failed settings write and every failed folder are all reported before report.ok() decides
    // whether to print the success lines.
    if (!report.settings_written) {
        ctx.fail("the settings file could not be written: " +
                 english_text(report.settings_written.error()));
    }
    for (const Error& folder : report.failed_folders) {
        ctx.fail("folder could not be created: " + folder.value);
    }
    if (!report.ok()) return;
    ctx.out << "Installed in " << escape_controls(host.prefix().string()) << "\n"
            << "Settings file: " << escape_controls(file.string()) << "\n";
}

}  // namespace

void add_setup_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "setup",
        "write the settings file with the default folders and create the folder tree; a "
        "settings file that holds anything is kept, and only its folders are created");
    // Held in a shared_ptr so the flag's storage outlives this function and the callback reads the
    // parsed value.
    auto force = std::make_shared<bool>(false);
    verb->add_flag("--force", *force,
                   "write the default settings even over a settings file that holds "
                   "something, keeping the old one as KIV.INI.bak (replacing an older backup)");
    verb->callback([&ctx, force] { run_setup(ctx, *force); });
}

}  // namespace pelko
