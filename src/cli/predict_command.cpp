#include "cli/predict_command.h"

#include <CLI/CLI.hpp>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/grid_output.h"
#include "cli/race_file_name.h"
#include "cli/then_action.h"
#include "prediction/kensyou.h"

namespace pelko {

namespace {

struct PredictOptions {
    std::string race_file;
    std::optional<int> points;
    std::optional<std::string> reanalyse_threshold;
    std::vector<std::string> then;
    GridFormat format = GridFormat::text;
};

void run_predict(CliContext& ctx, const PredictOptions& options) {
    std::vector<ThenAction> actions;
    for (const auto& text : options.then) {
        auto action = parse_then_action(text);
        if (!action) {
            ctx.err << "pelko-cli: --then " << text
                    << ": expected edit:R,C=TEXT, exclude:T or reanalyse\n";
            ctx.exit_code = kExitUsage;
            return;
        }
        actions.push_back(std::move(*action));
    }

    AppState app{ctx.host(), {}, "2000"};
    Kensyou model(app);
    model.load();
    model.year_text_changed(options.race_file.substr(0, 4));
    model.confirm_year();
    const auto& files = model.File1.items;
    const auto found = std::find(files.begin(), files.end(), options.race_file);
    if (found == files.end()) {
        ctx.err << "pelko-cli: no race file " << options.race_file << " in the race cards of "
                << model.Text8 << "\n";
        ctx.exit_code = kExitFailed;
        return;
    }
    model.select_race(static_cast<int>(found - files.begin()));
    if (options.points) model.grids.points.Label12 = std::to_string(*options.points);
    if (options.reanalyse_threshold) {
        model.Check1 = true;
        model.Text11 = *options.reanalyse_threshold;
    }
    model.predict();
    for (const auto& action : actions) {
        if (!apply_then_action(model, action)) {
            ctx.err << "pelko-cli: the odds threshold must be a number\n";
            ctx.exit_code = kExitFailed;
        }
    }

    switch (options.format) {
        case GridFormat::text:
            print_text(ctx.out, options.race_file, model, ctx.colour_out());
            break;
        case GridFormat::json:
            print_json(ctx.out, options.race_file, model);
            break;
        case GridFormat::csv:
            print_csv(ctx.out, options.race_file, model);
            break;
    }
}

}  // namespace

void add_predict_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("predict", "predict one race and print the grids");
    auto options = std::make_shared<PredictOptions>();
    verb->add_option("FILE", options->race_file,
                     "race file YYYYMMDDVVRR.dat, e.g. 200001050511.dat")
        ->required()
        ->check(CLI::Validator(check_race_file_name, ""));
    verb->add_option("--points", options->points, "number of bets to list (Label12)")
        ->check(CLI::Range(1, 99));
    verb->add_option("--reanalyse-by-default", options->reanalyse_threshold,
                     "tick re-analysis by default with this odds threshold");
    verb->add_option("--then", options->then,
                     "after the run, in order: edit:R,C=TEXT | exclude:T | reanalyse");
    add_choice_option(
        *verb, "--format", options->format,
        Choices<GridFormat>{
            {"text", GridFormat::text}, {"json", GridFormat::json}, {"csv", GridFormat::csv}},
        "text (coloured on a terminal), json or csv");
    verb->callback([&ctx, options] { run_predict(ctx, *options); });
}

}  // namespace pelko
