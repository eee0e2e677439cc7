#include "cli/setup_command.h"

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "common/sjis.h"
#include "shell/folder_setup.h"

namespace pelko {

void add_setup_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "setup", "write the settings file with the default folders and create the folder tree");
    verb->callback([&ctx] {
        const Host host = ctx.host();
        const FolderSetupReport report = install_folders(host, default_folder_texts());
        if (report.refused) {
            ctx.err << "pelko-cli: " << folder_field(report.refused->folder).name << " "
                    << report.refused->reason << "; nothing was written\n";
            ctx.exit_code = kExitFailed;
            return;
        }
        if (!report.settings_error.empty()) {
            ctx.err << "pelko-cli: the settings file could not be written: "
                    << report.settings_error << "\n";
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
