#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include "cli/backtest_command.h"
#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/import_command.h"
#include "cli/predict_command.h"
#include "cli/races_command.h"
#include "cli/settings_command.h"
#include "cli/setup_command.h"
#include "common/version.h"

namespace pelko {

namespace {

constexpr const char* kEnvironmentHelp =
    "Environment:\n"
    "  PELKO_PREFIX   folder that holds the drives (C:\\ is <prefix>/drive_c/); --prefix\n"
    "                 overrides it; the default is ${XDG_DATA_HOME:-$HOME/.local/share}/pelko\n"
    "  XDG_DATA_HOME  base of the default prefix (default $HOME/.local/share)\n"
    "  XDG_CACHE_HOME base of the backtest's race packs, pelko/race-records (default\n"
    "                 $HOME/.cache); they may be deleted at any time\n"
    "  windir         Windows folder that holds the settings file KIV.INI (default C:\\WINDOWS)\n"
    "  NO_COLOR       when set and not empty, no colours with --color auto (nor with TERM=dumb)\n"
    "\n"
    "Exit status: 0 done, 1 something failed (and was reported), 2 usage error.\n";

std::string verb_names(const CLI::App& app) {
    std::string names;
    for (const CLI::App* verb : app.get_subcommands({})) {
        names += (names.empty() ? "" : ", ") + verb->get_name();
    }
    return names;
}

// The first argument that is neither a global option nor its value: the verb the user meant.
std::string first_verb_argument(const CLI::App& app, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("-", 0) != 0) return arg;
        if (arg.find('=') != std::string::npos) continue;
        const CLI::Option* option = app.get_option_no_throw(arg);
        if (option != nullptr && option->get_type_size() > 0) ++i;  // its value follows
    }
    return {};
}

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CliContext ctx{out, err, {}};
    CLI::App app{"Pelko from the shell: set up, import, list races, predict, backtest.",
                 "pelko-cli"};
    app.set_version_flag("--version", std::string("pelko-cli ") + kPelkoVersion,
                         "print the version and exit");
    app.add_option("--prefix", ctx.prefix_override,
                   "folder that holds the drives (default: $PELKO_PREFIX, see Environment)");
    add_choice_option(app, "--color", ctx.colour,
                      Choices<ColourChoice>{{"auto", ColourChoice::automatic},
                                            {"always", ColourChoice::always},
                                            {"never", ColourChoice::never}},
                      "colours in the output: auto (on a terminal only, default), always, never");
    app.footer(kEnvironmentHelp);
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
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        if (app.get_subcommands().empty()) {
            const std::string verb = first_verb_argument(app, args);
            if (verb.empty()) {
                err << "pelko-cli: a command is needed: " << verb_names(app) << "\n";
            } else {
                err << "pelko-cli: unknown command '" << verb << "'; the commands are "
                    << verb_names(app) << "\n";
            }
        } else {
            err << "pelko-cli: " << e.what() << "\n";
        }
        err << "Run 'pelko-cli --help' for the commands.\n";
        return kExitUsage;
    }
    return ctx.exit_code;
}

}  // namespace pelko
