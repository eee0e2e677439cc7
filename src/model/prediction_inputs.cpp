/*
 * Builds a race's ModelSource from its prediction. Each runner that is not cancelled, and that has
 * a finishing position when the race has a result, becomes a starter with its deviations,
 * indicator flags, odds and jockey code. The jockey rates stay empty until add_jockey_rates is
 * called with a JockeyHistory built from every race's rides. `jockey_codes` runs parallel to
 * inputs.starters by index.
 */
#include "model/prediction_inputs.h"

#include <algorithm>

namespace pelko {

namespace {

// Index cells: five past-race indexes, then 馬連帯率, 騎手連帯率, オッズ, 調教.
constexpr int kHorseRateCell = 5;
// After the horse's rate at 5, the jockey's rate at 6 and the odds at 7.
constexpr int kTrainingCell = 8;

// Any state other than a value counts as absent.
std::optional<double> number_of(const CellReading& cell) {
    if (cell.state != CellState::value) return std::nullopt;
    return cell.value;
}

StarterInputs starter_inputs(const RunnerFigures& runner) {
    StarterInputs s;
    s.horse_no = static_cast<int>(runner.horse_no.value);
    for (int c = 0; c < kDeviationColumns; ++c) s.deviations[c] = number_of(runner.deviations[c]);
    const auto& cells = runner.index_cells;
    // An index past the row's cells yields nullptr, so the flags it would set stay as
    // StarterInputs leaves them.
    const auto cell = [&](int i) {
        return i < static_cast<int>(cells.size()) ? &cells[i] : nullptr;
    };
    // The analysis's rules: an index counts when not 0; the horse's rate when its text is
    // "0" or its value is not 0; a training grade when not 0.
    for (int i = 0; i < 5; ++i)
        if (cell(i) && cell(i)->value != 0) s.index_history = true;
    if (const CellReading* rate = cell(kHorseRateCell))
        s.horse_record = rate->text == "0" || rate->value != 0;
    if (const CellReading* training = cell(kTrainingCell)) s.training = training->value != 0;
    s.total_deviation = number_of(runner.total_deviation);
    // Zero or negative odds stay absent, which keeps 1 / odds finite in centred_log_market.
    if (runner.odds.state == CellState::value && runner.odds.value > 0) s.odds = runner.odds.value;
    return s;
}

}  // namespace

ModelSource read_model_source(const PredictionResult& result, const RaceWorkingSet& set,
                              int race_date) {
    ModelSource source;
    source.date = race_date;
    source.rides = rides_of(set, race_date);
    for (const RunnerFigures& runner : result.runners) {
        if (runner.mark.text == "取消") continue;
        const int finish = static_cast<int>(runner.finishing_position.value);
        // With a result, a runner without a positive position is left out. Without a result, every
        // runner is kept with finish 0, so the race has no winners.
        if (result.has_result && finish <= 0) continue;
        // The winner's index is pushed before the starter itself, so size() is that starter's
        // index. Several runners placed 1 in a dead heat all become winners.
        if (finish == 1)
            source.inputs.winners.push_back(static_cast<int>(source.inputs.starters.size()));
        source.inputs.starters.push_back(starter_inputs(runner));
        const int row = runner.row;
        // The row is range-checked before indexing. A jockey code of number 0 gives an empty code,
        // which later means no rate.
        source.jockey_codes.push_back(row >= 1 && row <= kMaxRunners &&
                                              set.jockey_code[row].number() != 0
                                          ? set.jockey_code_key[row]
                                          : std::string());
    }
    return source;
}

// Relies on `jockey_codes` having one entry per starter, as read_model_source builds it.
void add_jockey_rates(ModelSource& source, const JockeyHistory& history) {
    for (std::size_t i = 0; i < source.inputs.starters.size(); ++i)
        source.inputs.starters[i].jockey_rate_before =
            source.jockey_codes[i].empty()
                ? std::nullopt
                : history.rate_before(source.jockey_codes[i], source.date);
}

}  // namespace pelko
