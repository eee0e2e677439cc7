#pragma once
// A race's feature rows for one model, by the missing-value rule: a feature whose input
// holds no value the analysis includes takes 0 and sets its group's indicator; an input
// present whose deviation is empty (a field without spread) takes 0 alone.

#include <vector>

#include "model/model_kind.h"
#include "model/model_race.h"
#include "model/race_inputs.h"

namespace pelko {

// The rows of model_features(kind), starter by starter, and the race's winners.
ModelRace race_features(ModelKind kind, const RaceInputs& race);

// log p_i centred over the starters with odds, p_i = (1/odds_i) / Σ_j (1/odds_j); nullopt
// for a starter without odds.
std::vector<std::optional<double>> centred_log_market(const RaceInputs& race);

// The jockey's rate before the day standardised over the starters whose rate the analysis
// would include (not 0): (v - mean) / population SD, 0 without spread; nullopt when excluded.
std::vector<std::optional<double>> standardised_jockey_rate(const RaceInputs& race);

}  // namespace pelko
