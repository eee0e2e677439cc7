#include "backtest/race_predictor.h"

#include <algorithm>
#include <cmath>

#include "backtest/race_facts.h"
#include "backtest/race_scoring.h"
#include "prediction/prediction_face.h"

namespace pelko {

RacePredictor::RacePredictor(const Host& host, const BacktestOptions& options, RecordCache* cache)
    : m_options(options), m_cache(cache), m_app{host, {}, "2000"}, m_model(m_app) {
    m_model.keep_store_session(&m_store);
    m_model.load();
    m_request.reanalyse_by_default = options.odds_filter;
}

Result<void> RacePredictor::predict(const BacktestRace& race, int points, RunnerDetail detail) {
    m_request.race_file = race.race_file;
    m_request.list_index = race.list_index;
    m_request.points = points;
    // Settings that could not be read are read again: the race's year is looked for in
    // the folders they name, and the failure may have passed.
    if (m_app.settings_error) m_app.reload_settings();
    if (Result<void> run = run_prediction(m_model, m_request); !run) return run;
    read_prediction(m_model, m_result, detail);
    return {};
}

std::optional<std::vector<Error>> RacePredictor::failures(const Result<void>& run) const {
    // Without its settings the race was looked for, and read, in other folders.
    if (m_app.settings_error) return std::vector<Error>{*m_app.settings_error};
    if (!run) {
        // Only a race the listing lacks is gone; a listing that failed is the race's failure.
        if (run.error().code == ErrorCode::race_not_stored) return std::nullopt;
        return std::vector<Error>{run.error()};
    }
    return m_model.working_set().unreadable_files;
}

std::optional<RaceOutcome> RacePredictor::run(const BacktestRace& race, ValueCapture* value) {
    RaceOutcome outcome;
    outcome.race_file = race.race_file;
    outcome.year = race.year;
    outcome.race_date = race.race_date;
    const RacePackScope pack(m_store, m_cache, race_pack_key(race), race.race_date);
    // The plain run gives the model's inputs too, which need every runner figure.
    const bool source_too = value && !m_options.odds_filter;
    std::optional<std::vector<Error>> failed = failures(
        predict(race, m_options.points, source_too ? RunnerDetail::all : RunnerDetail::scoring));
    if (!failed) return std::nullopt;
    if (!failed->empty()) {
        // Scored from what could be read, the race would count with wrong figures.
        outcome.unreadable_files = std::move(*failed);
        return outcome;
    }
    if (value) {
        if (source_too)
            value->source = read_model_source(m_result, m_model.working_set(), race.race_date);
        value->popularity.clear();
        for (const RunnerFigures& runner : m_result.runners) {
            value->popularity.emplace_back(int(std::llround(runner.horse_no.value)),
                                           std::max(0, int(std::llround(runner.popularity.value))));
        }
        value->payouts.win = m_result.payouts.win;
        value->payouts.quinella = m_result.payouts.quinella;
        value->payouts.wide = m_result.payouts.wide;
    }
    score_single_bets(m_result, outcome);
    score_pair_bets(m_result.bets, m_options.points, m_result.payouts, outcome);
    score_baselines(m_result, outcome);
    describe_race(m_result, outcome);
    rank_features(m_result, outcome);
    if (m_options.sweep) {
        // The list of n combinations is the first n of the list of 18: pairs are taken in
        // one order into the first empty row, and at least n pairs rank n or better.
        if (m_options.points != kSweepMaxPoints) {
            // The race is read again: what failed to be read this time fails it too.
            failed = failures(predict(race, kSweepMaxPoints));
            if (!failed) return std::nullopt;
            if (!failed->empty()) {
                RaceOutcome left_out;
                left_out.race_file = race.race_file;
                left_out.year = race.year;
                left_out.race_date = race.race_date;
                left_out.unreadable_files = std::move(*failed);
                return left_out;
            }
        }
        score_sweep(m_result.bets, m_result.payouts, outcome);
    }
    return outcome;
}

std::optional<ModelSource> RacePredictor::model_source(const BacktestRace& race,
                                                       std::vector<Error>* failed) {
    const RacePackScope pack(m_store, m_cache, race_pack_key(race), race.race_date);
    // The mark and the index cells tell the choice set and the groups present.
    std::optional<std::vector<Error>> why =
        failures(predict(race, m_options.points, RunnerDetail::all));
    if (!why) return std::nullopt;
    // Read in part, the race would be fitted and scored on wrong figures: it is left out.
    if (!why->empty()) {
        if (failed) *failed = std::move(*why);
        return std::nullopt;
    }
    return read_model_source(m_result, m_model.working_set(), race.race_date);
}

}  // namespace pelko
