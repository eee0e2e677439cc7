/*
 * Works out win chances for the runners a prediction shows. It drops the runners the odds filter
 * excluded, builds the model inputs with the jockeys' rates from before the race's day, and takes
 * the combined fit only when every starter has odds. The probabilities are then mapped back onto
 * every runner by horse number, in the prediction's order.
 */
#include "model/win_chances.h"

#include <algorithm>
#include <map>

#include "model/prediction_inputs.h"
#include "model/race_features.h"
#include "model/race_probabilities.h"

namespace pelko {

WinChances win_chances(const PredictionResult& result, const RaceWorkingSet& set,
                       const ModelFile& model, const JockeyHistory& history) {
    // The runners the odds filter left in, then the choice set as the models take it.
    PredictionResult kept = result;
    // The filtered copy leaves the caller's result whole, so the excluded runners still get an
    // entry in the loop below.
    std::erase_if(kept.runners, [](const RunnerFigures& runner) { return runner.excluded(); });
    ModelSource source = read_model_source(kept, set, result.race.date);
    add_jockey_rates(source, history);
    const std::vector<StarterInputs>& starters = source.inputs.starters;

    WinChances chances;
    // all_of holds when there are no starters, so an empty choice set takes the combined fit.
    const bool every_odds = std::all_of(starters.begin(), starters.end(),
                                        [](const StarterInputs& s) { return s.odds.has_value(); });
    chances.model = every_odds ? ModelKind::combined : ModelKind::fundamental;
    const LogitFit& fit = every_odds ? model.combined : model.fundamental;
    const std::vector<double> p =
        race_probabilities(race_features(chances.model, source.inputs), fit.coefficients);
    std::map<int, double> by_horse;
    // Matched by horse number, not by position; if a number repeats, emplace keeps its first
    // probability.
    for (std::size_t i = 0; i < starters.size() && i < p.size(); ++i)
        by_horse.emplace(starters[i].horse_no, p[i]);

    for (const RunnerFigures& runner : result.runners) {
        RunnerChance chance;
        chance.row = runner.row;
        chance.horse_no = static_cast<int>(runner.horse_no.value);
        // The odds as the models read them (model/prediction_inputs.cpp).
        if (runner.odds.state == CellState::value && runner.odds.value > 0)
            chance.odds = runner.odds.value;
        // An excluded runner gets no probability, even when its number matches a starter.
        const auto found = runner.excluded() ? by_horse.end() : by_horse.find(chance.horse_no);
        if (found != by_horse.end()) {
            chance.probability = found->second;
            // Fair odds and value come only from the combined fit: probability 0.25 gives fair
            // odds 4.0, and at odds 6.0 a value of 1.5.
            if (every_odds && found->second > 0) {
                chance.fair_odds = 1 / found->second;
                if (chance.odds) chance.value = found->second * *chance.odds;
            }
        }
        chances.runners.push_back(chance);
    }
    return chances;
}

}  // namespace pelko
