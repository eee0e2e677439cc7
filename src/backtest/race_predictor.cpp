#include "backtest/race_predictor.h"

#include <algorithm>

#include "backtest/race_facts.h"
#include "backtest/race_scoring.h"

namespace pelko {

RacePredictor::RacePredictor(const Host& host, const BacktestOptions& options, RecordCache* cache)
    : m_options(options), m_cache(cache), m_app{host, {}, "2000"}, m_model(m_app) {
    m_model.keep_store_session(&m_store);
    m_model.load();
}

void RacePredictor::enter_year(const std::string& year) {
    if (year == m_year) return;
    m_model.year_text_changed(year);
    m_model.confirm_year();
    m_year = year;
}

bool RacePredictor::predict(const BacktestRace& race, int points) {
    enter_year(race.year);
    const auto& files = m_model.File1.items;
    int index = race.list_index;
    // The folder may have changed since the races were chosen: find the file by name then.
    if (index >= static_cast<int>(files.size()) || files[std::size_t(index)] != race.race_file) {
        const auto found = std::find(files.begin(), files.end(), race.race_file);
        if (found == files.end()) return false;
        index = static_cast<int>(found - files.begin());
    }
    m_model.select_race(index);
    m_model.grids.points.Label12 = std::to_string(points);
    if (m_options.odds_filter) {
        m_model.Check1 = true;
        m_model.Text11 = *m_options.odds_filter;
    }
    m_model.predict();
    return true;
}

std::optional<RaceOutcome> RacePredictor::run(const BacktestRace& race) {
    RaceOutcome outcome;
    outcome.race_file = race.race_file;
    outcome.year = race.year;
    outcome.race_date = race.race_date;
    const RacePackScope pack(m_store, m_cache, race_pack_key(race), race.race_date);
    if (!predict(race, m_options.points)) return std::nullopt;
    const RaceWorkingSet& set = m_model.working_set();
    score_single_bets(set, m_model.analysis_tables(), outcome);
    score_pair_bets(m_model.grids.MSFlexGrid22, m_options.points, set.results, outcome);
    score_baselines(set, outcome);
    describe_race(set, m_model.analysis_tables(), m_model.Label5, outcome);
    rank_features(m_model.grids.MSFlexGrid4, m_model.grids.MSFlexGrid11, set, outcome);
    if (m_options.sweep) {
        // The list of n combinations is the first n of the list of 18: pairs are taken in
        // one order into the first empty row, and at least n pairs rank n or better.
        if (m_options.points != kSweepMaxPoints) predict(race, kSweepMaxPoints);
        score_sweep(m_model.grids.MSFlexGrid22, m_model.working_set().results, outcome);
    }
    return outcome;
}

}  // namespace pelko
