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

bool RacePredictor::predict(const BacktestRace& race, int points, RunnerDetail detail) {
    m_request.race_file = race.race_file;
    m_request.list_index = race.list_index;
    m_request.points = points;
    if (!run_prediction(m_model, m_request)) return false;
    read_prediction(m_model, m_result, detail);
    return true;
}

std::optional<RaceOutcome> RacePredictor::run(const BacktestRace& race, ValueCapture* value) {
    RaceOutcome outcome;
    outcome.race_file = race.race_file;
    outcome.year = race.year;
    outcome.race_date = race.race_date;
    const RacePackScope pack(m_store, m_cache, race_pack_key(race), race.race_date);
    // The plain run gives the model's inputs too, which need every runner figure.
    const bool source_too = value && !m_options.odds_filter;
    if (!predict(race, m_options.points, source_too ? RunnerDetail::all : RunnerDetail::scoring))
        return std::nullopt;
    const std::vector<Error>& unreadable = m_model.working_set().unreadable_files;
    if (!unreadable.empty()) {
        // Scored from what could be read, the race would count with wrong figures.
        outcome.unreadable_files = unreadable;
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
        if (m_options.points != kSweepMaxPoints) predict(race, kSweepMaxPoints);
        score_sweep(m_result.bets, m_result.payouts, outcome);
    }
    return outcome;
}

std::optional<ModelSource> RacePredictor::model_source(const BacktestRace& race) {
    const RacePackScope pack(m_store, m_cache, race_pack_key(race), race.race_date);
    // The mark and the index cells tell the choice set and the groups present.
    if (!predict(race, m_options.points, RunnerDetail::all)) return std::nullopt;
    // Read in part, the race would be fitted and scored on wrong figures: it is left out.
    if (!m_model.working_set().unreadable_files.empty()) return std::nullopt;
    return read_model_source(m_result, m_model.working_set(), race.race_date);
}

}  // namespace pelko
