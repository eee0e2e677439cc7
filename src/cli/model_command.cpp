/*
 * Adds the model verb with two subcommands, evaluate and fit, one of which must be given. Each
 * subcommand parses into a shared options struct captured by its callback. The callback turns the
 * date texts into bounds, refuses --from after --to as a usage error, and runs the evaluation or
 * the fit against the host's store. evaluate prints its figures in the chosen format and reports
 * unreadable races afterwards; fit writes a model file only when every race of the range could be
 * read.
 */
#include "cli/model_command.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "backtest/model_evaluation_run.h"
#include "backtest/model_fitting.h"
#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/import_progress_line.h"
#include "cli/model_output.h"
#include "common/version.h"
#include "model/model_file.h"
#include "model/race_features.h"
#include "store/race_date.h"
#include "store/race_pack_folders.h"
#include "wording/english_text.h"

namespace pelko {

namespace {

enum class ModelFormat { text, json, csv };

// The dates stay as text until the callback, so an empty string means the option was not given.
struct EvaluateCommandOptions {
    std::string from;
    std::string to;
    ModelEvaluationOptions run;
    ModelFormat format = ModelFormat::text;
    bool no_cache = false;
};

// The store could not be read whole: the figures or the fit lack races.
void fail_unreadable(CliContext& ctx, const std::vector<Error>& unreadable) {
    if (unreadable.empty()) return;
    // Only the first error is worded and the rest are counted: three errors give the first one
    // plus " (and 2 more)".
    const std::size_t more = unreadable.size() - 1;
    ctx.fail("races are missing: " + english_text(unreadable.front()) +
             (more == 0 ? std::string() : " (and " + std::to_string(more) + " more)"));
}

std::string check_model_date(const std::string& text) {
    // CLI11 treats an empty returned string as a passing check; otherwise the text is shown as the
    // error.
    return parse_race_date(text) ? std::string() : "expected a date YYYYMMDD, got " + text;
}

void run_evaluate(CliContext& ctx, EvaluateCommandOptions& options) {
    ModelEvaluationOptions& run = options.run;
    // The dates were checked at parse time; an empty text leaves the evaluation's bound as it was.
    if (!options.from.empty()) run.from_date = parse_race_date(options.from);
    if (!options.to.empty()) run.to_date = parse_race_date(options.to);
    // Reversed bounds are a usage error, and nothing is run.
    if (run.from_date && run.to_date && *run.from_date > *run.to_date) {
        ctx.err << "pelko-cli: --from " << options.from << " is after --to " << options.to << "\n";
        ctx.exit_code = kExitUsage;
        return;
    }
    // Without --no-cache, the races' packs are read and written under the default cache root.
    if (!options.no_cache) run.record_cache = default_record_cache_root();
    BacktestControl control;
    const bool terminal = &ctx.err == &std::cerr && stderr_redraws();  // as the backtest's
    if (terminal) {
        // Prints every 50 races and at the end, where the newline closes the line: a total of 120
        // prints at 50, 100 and 120.
        control.progress = [&ctx](int done, int total) {
            if (done == total || done % 50 == 0)
                ctx.err << "\rmodel evaluate: " << done << " of " << total << " races predicted"
                        << (done == total ? "\n" : "") << std::flush;
        };
    }
    const ModelEvaluation evaluation = run_model_evaluation(ctx.host(), run, &control);
    switch (options.format) {
        case ModelFormat::text:
            print_model_evaluation_text(ctx.out, evaluation);
            break;
        case ModelFormat::json:
            print_model_evaluation_json(ctx.out, evaluation);
            break;
        case ModelFormat::csv:
            print_model_evaluation_csv(ctx.out, evaluation);
            break;
    }
    // Missing races fail the command after the figures are printed, so the output exists but is
    // flagged.
    fail_unreadable(ctx, evaluation.unreadable);
}

struct FitCommandOptions {
    std::string from;
    std::string to;
    std::string out;
    bool no_cache = false;
};

// fundamental and combined fitted on every stored race of the range, written as a model file.
void run_fit(CliContext& ctx, const FitCommandOptions& options) {
    // 0: no bound (the options were checked as dates when parsed).
    const int from = options.from.empty() ? 0 : parse_race_date(options.from).value_or(0);
    const std::optional<int> to = options.to.empty() ? std::nullopt : parse_race_date(options.to);
    // from 0 stands for no lower bound, so the order check applies only when both bounds are set.
    if (from != 0 && to && from > *to) {
        ctx.err << "pelko-cli: --from " << options.from << " is after --to " << options.to << "\n";
        ctx.exit_code = kExitUsage;
        return;
    }
    ModelFitOptions fit;
    fit.from_date = from;
    fit.to_date = to;
    if (!options.no_cache) fit.record_cache = default_record_cache_root();
    std::vector<Error> unreadable;
    // No progress control is passed, so the fit draws nothing on stderr.
    const std::optional<ModelFile> fitted = fit_stored_races(ctx.host(), fit, nullptr, &unreadable);
    // A model fitted on part of the races is not written.
    if (!unreadable.empty()) {
        fail_unreadable(ctx, unreadable);
        return;
    }
    // An empty result means no stored race with a result fell in the range.
    if (!fitted) {
        ctx.err << "pelko-cli: no stored race with a result in the range to fit on\n";
        ctx.exit_code = kExitFailed;
        return;
    }
    const ModelFile& model = *fitted;
    // A failed write is reported on stderr, and the success line is not printed.
    if (const Result<void> written = write_model_file(options.out, model); !written) {
        ctx.err << "pelko-cli: " << english_text(written.error()) << "\n";
        ctx.exit_code = kExitFailed;
        return;
    }
    ctx.out << options.out << ": fundamental and combined fitted on " << model.fundamental.races
            << " races from " << model.trained_from << " to " << model.trained_to << "\n";
}

}  // namespace

void add_model_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("model", "win probabilities fitted on the stored races");
    // model alone, without evaluate or fit, is refused by CLI11.
    verb->require_subcommand(1);
    auto* evaluate = verb->add_subcommand(
        "evaluate",
        "fit the models on the races before each period and score their probabilities for "
        "the period's races: uniform, market, analysis, fundamental and combined");
    // Shared with the callback so the parsed values outlive this function.
    auto options = std::make_shared<EvaluateCommandOptions>();
    evaluate->add_option("--from", options->from, "first race date evaluated, YYYYMMDD")
        ->check(check_model_date);
    evaluate->add_option("--to", options->to, "last race date evaluated, YYYYMMDD")
        ->check(check_model_date);
    add_choice_option(
        *evaluate, "--refit", options->run.refit,
        Choices<RefitPeriod>{{"month", RefitPeriod::month}, {"year", RefitPeriod::year}},
        "fit again for each calendar month (the default) or year");
    // CLI::Range limits --train-years to 1 through 100 at parse time.
    evaluate
        ->add_option("--train-years", options->run.train_years,
                     "fit on the races of the last N years before each period only (default: "
                     "all earlier races)")
        ->check(CLI::Range(1, 100));
    evaluate->add_flag("--no-cache", options->no_cache,
                       "read every record from the store, neither reading nor writing the "
                       "races' packs");
    add_choice_option(
        *evaluate, "--format", options->format,
        Choices<ModelFormat>{
            {"text", ModelFormat::text}, {"json", ModelFormat::json}, {"csv", ModelFormat::csv}},
        "text, json or csv");
    evaluate->callback([&ctx, options] { run_evaluate(ctx, *options); });

    auto* fit = verb->add_subcommand(
        "fit", "fit fundamental and combined on every stored race of the range into a model file");
    auto fit_options = std::make_shared<FitCommandOptions>();
    fit->add_option("--from", fit_options->from, "first race date fitted on, YYYYMMDD")
        ->check(check_model_date);
    fit->add_option("--to", fit_options->to, "last race date fitted on, YYYYMMDD")
        ->check(check_model_date);
    fit->add_option("--out", fit_options->out, "the model file to write (JSON)")->required();
    fit->add_flag("--no-cache", fit_options->no_cache,
                  "read every record from the store, neither reading nor writing the races' packs");
    fit->callback([&ctx, fit_options] { run_fit(ctx, *fit_options); });
}

}  // namespace pelko
