/*
 * Builds pelko-cli's command line with CLI11. It sets up the global options --prefix and --color,
 * a version flag, the environment footer and seven verbs, each added by its own function onto one
 * shared CliContext. run_verb parses the arguments and turns help, version and usage errors into
 * output and exit codes. After a clean parse it returns the exit code the verbs left in the
 * context. run_cli wraps it and, after flushing, treats a failed output stream as exit code 1,
 * naming the write error when the stream's buffer reports one.
 */
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/backtest_command.h"
#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/fd_output.h"
#include "cli/help_formatter.h"
#include "cli/import_command.h"
#include "cli/model_command.h"
#include "cli/predict_command.h"
#include "cli/races_command.h"
#include "cli/settings_command.h"
#include "cli/setup_command.h"
#include "common/version.h"

namespace pelko {

namespace {

// Footer of the top-level help; the --prefix description points here as "see Environment".
constexpr const char* kEnvironmentHelp =
    "Environment:\n"
    "  PELKO_PREFIX    folder that holds the drives (C:\\ is <prefix>/drive_c/); the\n"
    "                  option --prefix overrides it; the default is\n"
    "                  ${XDG_DATA_HOME:-$HOME/.local/share}/pelko\n"
    "  XDG_DATA_HOME   base of the default prefix (default $HOME/.local/share)\n"
    "  XDG_CACHE_HOME  base of the backtest's race packs, pelko/race-records\n"
    "                  (default $HOME/.cache); they may be deleted at any time\n"
    "  windir          Windows folder that holds the settings file KIV.INI\n"
    "                  (default C:\\WINDOWS)\n"
    "  NO_COLOR        when set and not empty, no colours with --color auto\n"
    "                  (nor with TERM=dumb)\n"
    "\n"
    "Exit status: 0 done, 1 something failed (and was reported), 2 usage error.\n";

// get_subcommands with a filter argument returns every registered verb in registration order, not
// only the parsed one that get_subcommands() without arguments gives.
std::string verb_names(const CLI::App& app) {
    std::string names;
    for (const CLI::App* verb : app.get_subcommands({})) {
        names += (names.empty() ? "" : ", ") + verb->get_name();
    }
    return names;
}

// The first argument that is neither a global option nor its value: the verb the user meant.
std::string first_verb_argument(const CLI::App& app, const std::vector<std::string>& args) {
    // Arguments are scanned in their given order. An option that takes a value swallows the next
    // argument, so "--prefix /x bogus" yields "bogus", not "/x". A "--name=value" argument and an
    // unknown option swallow nothing.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("-", 0) != 0) return arg;
        if (arg.find('=') != std::string::npos) continue;
        const CLI::Option* option = app.get_option_no_throw(arg);
        if (option != nullptr && option->get_type_size() > 0) ++i;  // its value follows
    }
    return {};
}

// CLI11's message without its own "--help" advice, which the caller gives once.
std::string parse_message(const CLI::ParseError& error) {
    // Everything from the "Run with --help" advice on is cut off, and the remaining newlines
    // become spaces so the message fits on the single usage line.
    std::string text = error.what();
    if (const auto run = text.find("\nRun with --help"); run != std::string::npos) {
        text.erase(run);
    }
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

// One line for a usage error: what was wrong, and where the help is.
std::string usage_line(const CLI::App& app, const CLI::ParseError& error,
                       const std::vector<std::string>& args) {
    // Verbs parsed before the error; require_subcommand(1) admits only one, so front() is that
    // verb.
    const std::vector<CLI::App*> verbs = app.get_subcommands();
    const CLI::App* verb = verbs.empty() ? nullptr : verbs.front();
    // A verb hands what it does not know up to pelko-cli, so the words left over are there.
    const std::vector<std::string> extras = app.remaining(true);
    // The verb's help, unless the word was given before the verb.
    const auto at = [&](const std::string& word) {
        return std::find(args.begin(), args.end(), word) - args.begin();
    };
    // at() gives a word's index in the unreversed args, or args.size() when the word is absent.
    // For "pelko-cli --bogus races", the extra is at 0 and the verb at 1, so the top-level help is
    // named. For "pelko-cli races --bogus", the verb's help is named.
    const bool verb_help = verb && (extras.empty() || at(extras.front()) > at(verb->get_name()));
    const std::string help =
        verb_help ? "see 'pelko-cli " + verb->get_name() + " --help'" : "see 'pelko-cli --help'";
    std::string what;
    if (!extras.empty()) {
        const std::string& word = extras.front();
        // A leading dash means an option; a bare word is an argument the verb did not take, or,
        // with no verb, a command name that matched none.
        what = word.rfind("-", 0) == 0 ? "unknown option '" + word + "'"
               : verb                  ? "unexpected argument '" + word + "'"
                      : "unknown command '" + word + "' (the commands are " + verb_names(app) + ")";
    } else if (!verb) {
        // Nothing was left over and no verb was parsed, so the raw args are searched for the word
        // meant as a verb. "pelko-cli --color never" finds none and asks for a command.
        const std::string word = first_verb_argument(app, args);
        what = word.empty()
                   ? "a command is needed: " + verb_names(app)
                   : "unknown command '" + word + "' (the commands are " + verb_names(app) + ")";
    } else {
        // With a verb and no leftovers, the parser's own message is used, for example for a
        // --color value that is not a listed name.
        what = parse_message(error);
    }
    return "pelko-cli: " + what + "; " + help + "\n";
}

int run_verb(const std::vector<std::string>& args, CliContext& ctx) {
    CLI::App app{"Pelko from the shell: set up, import, list races, predict, backtest.",
                 "pelko-cli"};
    // Help is wrapped to the width help_width takes from COLUMNS.
    app.formatter(wrapping_formatter(help_width()));
    // Global options are taken after the verb too: a verb hands up what it does not know.
    app.fallthrough();
    app.set_version_flag("--version", std::string("pelko-cli ") + kPelkoVersion,
                         "print the version and exit");
    // Given twice, --prefix keeps its last value instead of failing the parse.
    app.add_option("--prefix", ctx.prefix_override,
                   "folder that holds the drives (default: $PELKO_PREFIX, see Environment)")
        ->type_name("DIR")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    add_choice_option(app, "--color", ctx.colour,
                      Choices<ColourChoice>{{"auto", ColourChoice::automatic},
                                            {"always", ColourChoice::always},
                                            {"never", ColourChoice::never}},
                      "colours in the output: auto (on a terminal only, default), always, never")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.footer(kEnvironmentHelp);
    // Exactly one verb: none at all becomes a ParseError that usage_line reports as "a command is
    // needed".
    app.require_subcommand(1);
    add_setup_command(app, ctx);
    add_settings_command(app, ctx);
    add_import_command(app, ctx);
    add_races_command(app, ctx);
    add_predict_command(app, ctx);
    add_backtest_command(app, ctx);
    add_model_command(app, ctx);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        const std::vector<CLI::App*> verbs = app.get_subcommands();
        // "pelko-cli races --help" shows that verb's help; a --help with no verb shows the
        // top-level help.
        ctx.out << (verbs.empty() ? app.help() : verbs.front()->help());
        return kExitOk;
    } catch (const CLI::CallForAllHelp&) {
        // All mode prints the help of every verb along with the top level.
        ctx.out << app.help("", CLI::AppFormatMode::All);
        return kExitOk;
    } catch (const CLI::CallForVersion& version) {
        ctx.out << version.what() << "\n";
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        // The original, unreversed args are passed so that word positions read as the user typed
        // them.
        ctx.err << usage_line(app, e, args);
        return kExitUsage;
    }
    // Verbs report failure by setting ctx.exit_code (through CliContext::fail), so a clean parse
    // returns what they left.
    return ctx.exit_code;
}

}  // namespace

int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // An empty prefix override leaves the prefix to the environment.
    CliContext ctx{out, err, {}};
    int code = run_verb(args, ctx);
    // Output that could not be written is a failure, whatever the verb thought of its work.
    out.flush();
    if (out.fail()) {
        // output_error gives 0 for streams whose buffer is not an FdOutput, such as a test's
        // string stream; the message then carries no reason.
        const int error = output_error(out);
        err << "pelko-cli: cannot write the output"
            << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
        code = kExitFailed;
    }
    return code;
}

}  // namespace pelko
