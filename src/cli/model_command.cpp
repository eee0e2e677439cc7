#include "cli/model_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "backtest/model_evaluation_run.h"
#include "backtest/race_date.h"
#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/model_output.h"
#include "common/race_pack_folders.h"

namespace pelko {

namespace {

enum class ModelFormat { text, json, csv };

struct EvaluateCommandOptions {
    std::string from;
    std::string to;
    ModelEvaluationOptions run;
    ModelFormat format = ModelFormat::text;
    bool no_cache = false;
};

std::string check_date(const std::string& text) {
    return parse_race_date(text) ? std::string() : "expected a date YYYYMMDD, got " + text;
}

void run_evaluate(CliContext& ctx, EvaluateCommandOptions& options) {
    ModelEvaluationOptions& run = options.run;
    if (!options.from.empty()) run.from_date = parse_race_date(options.from);
    if (!options.to.empty()) run.to_date = parse_race_date(options.to);
    if (run.from_date && run.to_date && *run.from_date > *run.to_date) {
        ctx.err << "pelko-cli: --from " << options.from << " is after --to " << options.to << "\n";
        ctx.exit_code = kExitUsage;
        return;
    }
    if (!options.no_cache) run.record_cache = default_record_cache_root();
    BacktestControl control;
    const bool terminal = &ctx.err == &std::cerr && ::isatty(STDERR_FILENO);
    if (terminal) {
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
}

}  // namespace

void add_model_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("model", "win probabilities fitted on the stored races");
    verb->require_subcommand(1);
    auto* evaluate = verb->add_subcommand(
        "evaluate",
        "fit the models on the races before each period and score their probabilities for "
        "the period's races: uniform, market, analysis, fundamental and combined");
    auto options = std::make_shared<EvaluateCommandOptions>();
    evaluate->add_option("--from", options->from, "first race date evaluated, YYYYMMDD")
        ->check(check_date);
    evaluate->add_option("--to", options->to, "last race date evaluated, YYYYMMDD")
        ->check(check_date);
    add_choice_option(
        *evaluate, "--refit", options->run.refit,
        Choices<RefitPeriod>{{"month", RefitPeriod::month}, {"year", RefitPeriod::year}},
        "fit again for each calendar month (the default) or year");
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
}

}  // namespace pelko
