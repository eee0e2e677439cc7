#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include "cli/backtest_command.h"
#include "cli/cli_context.h"
#include "cli/import_command.h"
#include "cli/predict_command.h"
#include "cli/races_command.h"
#include "cli/settings_command.h"
#include "cli/setup_command.h"

namespace pelko {

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CliContext ctx{out, err, {}};
    CLI::App app{"Pelko from the shell: set up, import, list races, predict, backtest.", "pelko-cli"};
    app.add_option("--prefix", ctx.prefix_override, "folder that holds the drives (default: $PELKO_PREFIX)");
    app.require_subcommand(1);
    add_setup_command(app, ctx);
    add_settings_command(app, ctx);
    add_import_command(app, ctx);
    add_races_command(app, ctx);
    add_predict_command(app, ctx);
    add_backtest_command(app, ctx);

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        err << "pelko-cli: " << e.what() << "\n" << "Run 'pelko-cli --help' for the commands.\n";
        return kExitUsage;
    }
    return ctx.exit_code;
}

}  // namespace pelko
