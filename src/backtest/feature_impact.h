#pragma once
// How often each feature's top-ranked runner wins, against how often chance alone would
// pick the winner among the runners the feature ranks.

#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/backtest_report.h"

namespace pelko {

// One entry per impact feature, in order, over `races`; the interval is bootstrapped over
// the races with the options' seed and resamples, as the kinds' intervals are.
std::vector<FeatureImpact> feature_impact(const std::vector<RaceOutcome>& races,
                                          const BacktestOptions& options);

}  // namespace pelko
