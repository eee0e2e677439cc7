#include "cli/setup_command.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "cli/error_text.h"
#include "common/settings/folder_install.h"
#include "common/sjis.h"

namespace pelko {

namespace {

// pelko-cli's wording of a refused folder, naming the field as `settings` prints it.
std::string describe(const FolderProblem& problem) {
    const std::string name(folder_field(problem.folder).name);
    switch (problem.fault) {
        case FolderFault::unencodable:
            return name + " holds a character without a code page 932 code";
        case FolderFault::too_long:
            return name + " is " + std::to_string(problem.bytes) + " bytes long; at most " +
                   std::to_string(kFolderFieldLength) + " fit";
        case FolderFault::ends_inside_character:
            return name + " ends inside a double-byte character";
    }
    return name;
}

}  // namespace

void add_setup_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "setup", "write the settings file with the default folders and create the folder tree");
    verb->callback([&ctx] {
        const Host host = ctx.host();
        const FolderInstallReport report = install_folders(host, default_folder_texts());
        if (!report.refused.empty()) {
            for (const FolderProblem& problem : report.refused) {
                ctx.err << "pelko-cli: " << describe(problem) << "; nothing was written\n";
            }
            ctx.exit_code = kExitFailed;
            return;
        }
        if (report.settings_error) {
            ctx.err << "pelko-cli: the settings file could not be written: "
                    << english_text(*report.settings_error) << "\n";
        }
        for (const auto& folder : report.failed_folders) {
            ctx.err << "pelko-cli: folder could not be created: " << decode_cp932(folder) << "\n";
        }
        if (!report.ok()) {
            ctx.exit_code = kExitFailed;
            return;
        }
        ctx.out << "Installed in " << host.prefix().string() << "\n"
                << "Settings file: " << host.settings_file().string() << "\n";
    });
}

}  // namespace pelko
