#pragma once
// The bets of one predicted race scored against its payouts: each bet stakes 100 yen and
// returns the payout of the result slot it matches.

#include <string_view>
#include <vector>

#include "backtest/race_outcome.h"
#include "backtest/tally_table.h"
#include "prediction/prediction_result.h"

namespace pelko {

// Yen of a payout text as the result grids show it ("1,230円"); 0 when empty.
long long payout_yen(std::string_view payout);

// The payout of the first slot whose combination text is `pick` ("3-7"), or -1 when none is.
long long pair_payout(const std::vector<PayoutRow>& slots, std::string_view pick);
// The payout of the first slot naming horse number `horse`, or -1 when none does.
long long horse_payout(const std::vector<PayoutRow>& slots, long long horse);

// Win and place: one bet on each runner of analysis rank 1.
void score_single_bets(const PredictionResult& result, RaceOutcome& outcome);

// Quinella and wide (the pair) and bracket quinella of bet rows 1..points: each non-empty
// text is one bet.
void score_pair_bets(const std::vector<BetRow>& bets, int points, const RacePayouts& payouts,
                     RaceOutcome& outcome);

// The favourites: win and place on each runner of popularity 1; quinella and wide on the
// first runners of popularity 1 and 2, when both exist.
void score_baselines(const PredictionResult& result, RaceOutcome& outcome);

// sweep_quinella and sweep_wide for n = 1..18 from a bet list of 18 combinations: the list
// of n combinations is its first n rows.
void score_sweep(const std::vector<BetRow>& bets, const RacePayouts& payouts, RaceOutcome& outcome);

}  // namespace pelko
