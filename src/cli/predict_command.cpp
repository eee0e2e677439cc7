/*
 * Adds the predict verb, which validates the options, builds a PredictionRequest, runs the
 * prediction for one race file and prints the grids as text, JSON or CSV. With --model it also
 * computes each starter's win chances from a model file and the jockeys' stored rides; with --odds
 * it passes typed odds into the request. The model and odds files are read before the settings and
 * the race are touched, so an unreadable file refuses the command without running anything. Files
 * or rides that could not be read fail the command after the output is printed.
 */
#include "cli/predict_command.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "cli/choice_option.h"
#include "cli/cli_context.h"
#include "cli/grid_output.h"
#include "cli/race_file_name.h"
#include "cli/race_output.h"
#include "cli/terminal_text.h"
#include "cli/then_action.h"
#include "cli/threshold_check.h"
#include "cli/year_folder.h"
#include "model/model_file.h"
#include "model/win_chances.h"
#include "prediction/odds_file.h"
#include "prediction/prediction_face.h"
#include "race/store_session.h"
#include "store/race_pack_folders.h"
#include "wording/english_text.h"

namespace pelko {

namespace {

// points is optional, so leaving it out keeps the request's own default.
struct PredictOptions {
    std::string race_file;
    std::optional<int> points;
    std::optional<std::string> reanalyse_threshold;
    std::vector<std::string> then;
    GridFormat format = GridFormat::text;
    bool runners = false;
    std::string model_file;  // --model
    std::string odds_file;   // --odds
    bool no_cache = false;
};

// The race's win probabilities under the model file, from the grids as the last action left
// them; the jockeys' rates count the stored rides of the days before the race, read through
// the races' packs unless `no_cache`. What could not be read for them goes into `unreadable`.
ModelPrediction predict_chances(const AppState& app, const Kensyou& model,
                                const PredictionResult& result, const ModelFile& file,
                                const std::string& path, bool no_cache,
                                std::vector<Error>& unreadable) {
    // Uses a fresh store session; with caching, the record cache sits under the default cache root
    // and uses the app's host and settings.
    StoreSession session(app.host);
    std::optional<RecordCache> cache;
    if (!no_cache) cache.emplace(default_record_cache_root(), app.host, app.settings);
    // stored_jockey_rides fills unreadable, and the chances are still computed from whatever rides
    // were read.
    const JockeyHistory history(stored_jockey_rides(
        app.host, app.settings, session, result.race.date, cache ? &*cache : nullptr, &unreadable));
    // The path and the model's training range travel with the chances, so the printers can name
    // them.
    return {path, file.trained_from, file.trained_to,
            win_chances(result, model.working_set(), file, history)};
}

void run_predict(CliContext& ctx, const PredictOptions& options) {
    // Checked before anything is read: --runners is valid only with csv.
    if (options.runners && options.format != GridFormat::csv) {
        ctx.fail("--runners is a table of --format csv; see 'pelko-cli predict --help'",
                 kExitUsage);
        return;
    }
    PredictionRequest request;
    request.race_file = options.race_file;
    if (options.points) request.points = *options.points;
    request.reanalyse_by_default = options.reanalyse_threshold;
    // Actions keep the order given. The first one that parse_then_action rejects stops the command
    // with a usage error, and no prediction is run.
    for (const auto& text : options.then) {
        auto action = parse_then_action(text);
        if (!action) {
            ctx.fail(
                "--then: expected edit:R,C=TEXT (R 1-18, C 1-11), exclude:T (T a number "
                "above 0) or reanalyse, got " +
                    text + "; see 'pelko-cli predict --help'",
                kExitUsage);
            return;
        }
        request.actions.push_back(std::move(*action));
    }

    AppState app{ctx.host(), {}, "2000"};
    if (!require_installation(ctx, app.host)) return;
    // Both files are refused before the race is run.
    std::optional<ModelFile> model_file;
    if (!options.model_file.empty()) {
        Result<ModelFile> read = read_model_file(options.model_file);
        if (!read) {
            ctx.fail(english_text(read.error()));
            return;
        }
        model_file = std::move(*read);
    }
    if (!options.odds_file.empty()) {
        Result<OddsSheet> read = read_odds_file(options.odds_file);
        if (!read) {
            ctx.fail(english_text(read.error()));
            return;
        }
        request.odds = std::move(*read);
    }
    // Settings are loaded only after both files were accepted; a settings error fails the command.
    app.reload_settings();
    if (app.settings_error) {
        ctx.fail(english_text(*app.settings_error));
        return;
    }
    // The race file name was validated at parse time, and the callback takes its first four
    // characters as the year folder's name.
    const std::string year = options.race_file.substr(0, 4);
    if (!require_year_folder(ctx, app.host, app.settings, year)) return;
    Kensyou model(app);
    model.load();
    if (Result<void> run = run_prediction(model, request); !run) {
        // A value out of its range is a usage error; a well-formed request failed otherwise
        // (a race not stored, its year not listed, an odds file naming a horse it lacks).
        const bool refused = !check_prediction_request(request);
        ctx.fail(english_text(run.error()), refused ? kExitUsage : kExitFailed);
        return;
    }

    // The result is read after the run, as the --then actions left the grids.
    const PredictionResult result = read_prediction(model);
    std::optional<ModelPrediction> chances;
    std::vector<Error> rides_unread;
    if (model_file) {
        chances = predict_chances(app, model, result, *model_file, options.model_file,
                                  options.no_cache, rides_unread);
    }
    // A null pointer tells each printer to leave out the model section.
    const ModelPrediction* added = chances ? &*chances : nullptr;
    switch (options.format) {
        case GridFormat::text:
            print_text(ctx.out, model, result, ctx.colour_out(), added);
            break;
        case GridFormat::json:
            print_json(ctx.out, model, result, added);
            break;
        case GridFormat::csv: {
            // The store's texts go out as they are, but to a terminal, which they must not
            // drive.
            std::ostringstream csv;
            // The CSV goes into a buffer first, so it can be passed whole through
            // csv_for_terminal.
            if (options.runners) {
                print_runners_csv(csv, result, added);
            } else {
                print_csv(csv, model, result, added);
            }
            ctx.out << (ctx.out_is_terminal() ? csv_for_terminal(csv.str()) : csv.str());
            break;
        }
    }
    // The grids show what could be read, as the window does; the rest is a failure.
    for (const Error& error : model.working_set().unreadable_files) ctx.fail(english_text(error));
    // The jockeys' rates would count fewer rides than are stored: the chances are not sound.
    if (!rides_unread.empty()) {
        // Same form as the model command: the first error is worded and the others are counted.
        const std::size_t more = rides_unread.size() - 1;
        ctx.fail("the jockeys' rates lack rides: " + english_text(rides_unread.front()) +
                 (more == 0 ? std::string() : " (and " + std::to_string(more) + " more)"));
    }
}

}  // namespace

void add_predict_command(CLI::App& app, CliContext& ctx) {
    auto* verb = app.add_subcommand("predict", "predict one race and print the grids");
    auto options = std::make_shared<PredictOptions>();
    // check_race_file_name runs at parse time, before the callback takes substr(0, 4) of this
    // name.
    verb->add_option("FILE", options->race_file,
                     "race file YYYYMMDDVVRR.dat, e.g. 200001050511.dat")
        ->required()
        ->check(CLI::Validator(check_race_file_name, ""));
    // CLI::Range bounds the value at parse time, so request.points only receives a checked number.
    verb->add_option("--points", options->points,
                     "number of combinations the bet list holds, 1 to 18 (18 as the window "
                     "opens)")
        ->check(CLI::Range(kMinPoints, kMaxPoints));
    // Kept as text after check_threshold_text accepts it; the request takes the text itself.
    verb->add_option("--reanalyse-by-default", options->reanalyse_threshold,
                     "tick re-analysis by default with this odds threshold, a number above 0")
        ->type_name("T")
        ->check(CLI::Validator(check_threshold_text, ""));
    verb->add_option("--then", options->then,
                     "after the run, in order: edit:R,C=TEXT | exclude:T | reanalyse");
    add_choice_option(
        *verb, "--format", options->format,
        Choices<GridFormat>{
            {"text", GridFormat::text}, {"json", GridFormat::json}, {"csv", GridFormat::csv}},
        "text (coloured on a terminal), json (labels, grids and the race's runners, bets and "
        "results) or csv");
    verb->add_flag("--runners", options->runners,
                   "with --format csv: one table of the runners, a line each, named columns");
    verb->add_option("--model", options->model_file,
                     "add each starter's win probability, fair odds (1/p), odds and value "
                     "(p x odds) under this model file of 'pelko-cli model fit': its combined "
                     "model when every starter has odds, else fundamental (without fair odds "
                     "or value); a runner marked \"*\" gets none. Added after the grids as "
                     "text, as the key \"model\" in json, as the section \"# model\" in csv, "
                     "as the last columns with --runners")
        ->type_name("MODEL.json");
    verb->add_option("--odds", options->odds_file,
                     "odds typed for a coming race, written into the index grid after the run "
                     "(before the re-analysis by default) and analysed again: UTF-8 lines "
                     "horse_no,odds[,training] under that header, odds 1.0 to 9999.9 with at "
                     "most one decimal, training 1 to 5 or empty (the cell left alone)")
        ->type_name("ODDS.csv");
    verb->add_flag("--no-cache", options->no_cache,
                   "with --model: read the jockeys' earlier rides from the store alone, neither "
                   "reading nor writing the races' packs");
    // ctx is captured by reference, and the options struct is shared, so the parsed values reach
    // the callback.
    verb->callback([&ctx, options] { run_predict(ctx, *options); });
}

}  // namespace pelko
