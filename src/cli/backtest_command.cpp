/*
 * Registers the backtest subcommand with CLI11 and runs it. Every option writes into one shared
 * BacktestCommandOptions, which the callback reads once parsing is done. run_backtest_command
 * turns the typed dates and value threshold into BacktestOptions, checks them, resolves the
 * installation, maps the --by names to breakdown keys and calls run_backtest, drawing a progress
 * line on stderr when it can be redrawn. The report is printed to ctx.out in the chosen format.
 * Each problem the report carries is then passed to ctx.fail, and the CSV tables are written last,
 * so a failed write does not hold back the printed report.
 */
#include "cli/backtest_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <sstream>

#include "backtest/backtest_csv.h"
#include "backtest/backtest_run.h"
#include "backtest/breakdown.h"
#include "backtest/csv_tables.h"
#include "cli/backtest_output.h"
#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/import_progress_line.h"
#include "cli/terminal_text.h"
#include "cli/threshold_check.h"
#include "common/numeric_value.h"
#include "store/race_date.h"
#include "store/race_pack_folders.h"
#include "wording/english_text.h"

namespace pelko {

namespace {

enum class BacktestFormat { text, json, csv };

// Filled by CLI11 while parsing. from, to and value stay as typed and are converted only in
// run_backtest_command; an empty string there means the option was not given.
struct BacktestCommandOptions {
    std::string from;
    std::string to;
    BacktestOptions run;
    BacktestFormat format = BacktestFormat::text;
    std::vector<std::string> by;
    std::string csv_tables;
    bool no_cache = false;
    std::string value;  // the value threshold as typed
};

// Every breakdown key's name, in key order from 0 to kBreakdownKeyCount - 1, for the --by member
// check.
std::vector<std::string> breakdown_key_names() {
    std::vector<std::string> names;
    for (int k = 0; k < kBreakdownKeyCount; ++k)
        names.push_back(breakdown_key_name(BreakdownKey(k)));
    return names;
}

// CLI11 validator form: an empty string accepts the text, and any other string is the error shown
// to the user.
std::string check_date(const std::string& text) {
    return parse_race_date(text) ? std::string() : "expected a date YYYYMMDD, got " + text;
}

// Same validator form as check_date: an empty string accepts the text.
std::string check_value_threshold(const std::string& text) {
    return is_threshold_text(text) ? std::string()
                                   : "expected a value threshold, a number above 0, got " + text;
}

void run_backtest_command(CliContext& ctx, BacktestCommandOptions& options) {
    BacktestOptions& run = options.run;
    // Both dates have already passed check_date, so they parse. An omitted date leaves the run's
    // default in place.
    if (!options.from.empty()) run.from_date = parse_race_date(options.from);
    if (!options.to.empty()) run.to_date = parse_race_date(options.to);
    // The text has passed check_value_threshold, so numeric_value reads a number above 0 from it.
    if (!options.value.empty()) run.value_threshold = numeric_value(options.value);
    // Runs before the installation is resolved and before any store is read, so bad options fail
    // fast.
    if (const Result<void> checked = check_backtest_options(run); !checked) {
        ctx.err << "pelko-cli: " << english_text(checked.error()) << "\n";
        // A reversed period is a usage error, as a malformed date is.
        ctx.exit_code =
            checked.error().code == ErrorCode::backtest_period_reversed ? kExitUsage : kExitFailed;
        return;
    }
    const Host host = ctx.host();
    // If require_installation fails, this function stops without printing anything or setting the
    // exit code itself.
    if (!require_installation(ctx, host)) return;

    // The names were checked while parsing, without regard to case.
    for (std::string key : options.by) {
        // IsMember accepted the name without regard to case, but breakdown_key_from_name gets it
        // lowercased: "Venue" becomes "venue". A name that still maps to nothing is dropped
        // without a message.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (const auto breakdown = breakdown_key_from_name(key))
            run.breakdowns.push_back(*breakdown);
    }

    // With --no-cache, run.record_cache keeps whatever value it had before.
    if (!options.no_cache) run.record_cache = default_record_cache_root();

    BacktestControl control;
    // Redrawn in place only where stderr can take it, as the import's bar; elsewhere (a
    // file, a pipe, TERM=dumb) the report alone follows.
    const bool terminal = &ctx.err == &std::cerr && stderr_redraws();
    if (terminal) {
        control.progress = [&ctx](int done, int total) {
            // Throttled to every 50th race plus the last one. The leading "\r" returns to the
            // start of the line, so "backtest: 150 of 2000 races" overwrites the previous count.
            if (done == total || done % 50 == 0) {
                ctx.err << "\rbacktest: " << done << " of " << total << " races" << std::flush;
            }
        };
    }
    const BacktestReport report = run_backtest(host, run, &control);
    // Ends the redrawn line so the report starts on a fresh line. Skipped when no race was
    // predicted.
    if (terminal && report.races > 0) ctx.err << "\n";

    switch (options.format) {
        case BacktestFormat::text:
            print_backtest_text(ctx.out, report);
            break;
        case BacktestFormat::json:
            print_backtest_json(ctx.out, report);
            break;
        case BacktestFormat::csv: {
            // As predict's: escaped only on a terminal.
            std::ostringstream csv;
            write_race_lines_csv(csv, report);
            ctx.out << (ctx.out_is_terminal() ? csv_for_terminal(csv.str()) : csv.str());
            break;
        }
    }
    // These reports follow the printed output, so the table, JSON or CSV is always written before
    // any failure is named.
    if (report.settings_error) ctx.fail(english_text(*report.settings_error));
    for (const Error& error : report.unlisted_folders) ctx.fail(english_text(error));
    for (const std::string& pack : report.differing_packs) {
        ctx.fail("race pack differed from the store and was deleted: " + pack);
    }
    // A line per race, naming its first file; the JSON lists them all.
    for (const FailedRace& race : report.failed) {
        // Relies on every failed race carrying at least one error. For example, 3 errors print the
        // first one plus " (and 2 more files)", and 2 errors print " (and 1 more file)".
        const std::size_t more = race.errors.size() - 1;
        ctx.fail(race.race_file + ": " + english_text(race.errors.front()) +
                 (more == 0
                      ? std::string()
                      : " (and " + std::to_string(more) + " more file" + (more == 1 ? ")" : "s)")));
    }
    // One summary line after the per-race lines: "1 race was" or, for example, "4 races were".
    if (!report.failed.empty()) {
        const std::size_t n = report.failed.size();
        ctx.fail((n == 1 ? std::string("1 race was") : std::to_string(n) + " races were") +
                 " left out of the figures: a store file of theirs could not be read");
    }
    // Written after everything else. A failed write prints its error and sets kExitFailed, but the
    // report has already been printed.
    if (!options.csv_tables.empty()) {
        if (const Result<void> written = write_csv_tables(options.csv_tables, report); !written) {
            ctx.err << "pelko-cli: " << english_text(written.error()) << "\n";
            ctx.exit_code = kExitFailed;
        }
    }
}

}  // namespace

// The footer text is put in front of any footer the subcommand already has.
void add_backtest_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand(
        "backtest",
        "predict every stored race with a result and score the bets against the payouts");
    // Said where a user reads the backtest's figures: they carry the analysis's look-ahead.
    verb->footer(
        "Look-ahead: the analysis's jockey feature (7, the jockey's top-two rate) reads\n"
        "each jockey's latest record, which counts the race's own result and later ones,\n"
        "so the figures of past races carry that look-ahead. The models (--value,\n"
        "model evaluate) use each jockey's rate over the stored races before the race's\n"
        "day instead.\n\n" +
        verb->get_footer());
    // Shared so the options outlive this function: each option binds to one of its members, and
    // the callback keeps a copy of the pointer.
    auto options = std::make_shared<BacktestCommandOptions>();
    verb->add_option("--from", options->from, "first race date, YYYYMMDD")->check(check_date);
    verb->add_option("--to", options->to, "last race date, YYYYMMDD")->check(check_date);
    // CLI11 rejects a value outside 1..kSweepMaxPoints at parse time.
    verb->add_option("--points", options->run.points, "number of combinations bought, 1 to 18")
        ->check(CLI::Range(1, kSweepMaxPoints));
    verb->add_option("--odds-filter", options->run.odds_filter,
                     "exclude horses at this odds or longer (a number above 0) and re-analyse, "
                     "as the window's re-analysis by default does")
        ->type_name("T")
        ->check(CLI::Validator(check_threshold_text, ""));
    verb->add_flag("--sweep", options->run.sweep,
                   "also quinella and wide for every N from 1 to 18");
    verb->add_option("--by", options->by,
                     "also the figures per group of races: year, venue, month, field or "
                     "pick-popularity (repeatable)")
        ->type_name("year|venue|month|field|pick-popularity")
        ->check(CLI::IsMember(breakdown_key_names(), CLI::ignore_case).description(""));
    verb->add_flag("--impact", options->run.impact,
                   "also how often each feature's rank 1 wins, against chance");
    verb->add_option("--value", options->value,
                     "also the model's bets from the walk-forward combined probabilities: "
                     "win_value on every starter whose probability times its odds is at least T, "
                     "win_model, quinella_model and wide_model (the odds are the final odds, so "
                     "value returns are an upper bound)")
        ->type_name("T")
        ->check(CLI::Validator(check_value_threshold, ""));
    verb->add_flag("--value-sweep", options->run.value_sweep,
                   "also the model's bets, with win_value for every T from 0.8 to 2.0 by 0.1");
    add_choice_option(
        *verb, "--refit", options->run.value_refit,
        Choices<RefitPeriod>{{"month", RefitPeriod::month}, {"year", RefitPeriod::year}},
        "with --value or --value-sweep: fit the model again for each calendar month (the "
        "default) or year, on every stored race before it");
    verb->add_option("--csv-tables", options->csv_tables,
                     "also write each table as a CSV file into this folder");
    auto* no_cache =
        verb->add_flag("--no-cache", options->no_cache,
                       "read every record from the store, neither reading nor writing the races' "
                       "packs (pelko/race-records below ${XDG_CACHE_HOME:-$HOME/.cache})");
    // CLI11 refuses --verify-cache together with --no-cache.
    verb->add_flag("--verify-cache", options->run.verify_cache,
                   "read every record from the store as --no-cache does, and delete and name "
                   "each race's pack that differs from it (exit 1 if any did)")
        ->excludes(no_cache);
    add_choice_option(*verb, "--format", options->format,
                      Choices<BacktestFormat>{{"text", BacktestFormat::text},
                                              {"json", BacktestFormat::json},
                                              {"csv", BacktestFormat::csv}},
                      "text, json or csv (one line per race)");
    // ctx is captured by reference, so it must outlive the parse that fires this callback.
    verb->callback([&ctx, options] { run_backtest_command(ctx, *options); });
}

}  // namespace pelko
