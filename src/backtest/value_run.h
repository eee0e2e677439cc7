#pragma once
// The model's bets of a backtest: the walk-forward `combined` probabilities of the range's
// races, each from a fit on the stored races before its refit period, and the bets they
// make, scored against the races' payouts.

#include <optional>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/backtest_report.h"
#include "backtest/backtest_run.h"
#include "backtest/race_predictor.h"
#include "backtest/race_selection.h"
#include "common/settings/settings_record.h"
#include "race/record_cache.h"

namespace pelko {

// outcomes[i] is the run of races[i] (the range's races), captured[i] what it kept. Each
// outcome of a race with probabilities gets its value tallies and bets. The races before the
// range, and with an odds filter the range's races too, are predicted plainly for the fits.
ValueFigures add_value_bets(const Host& host, const SettingsRecord& settings,
                            const BacktestOptions& options, const std::vector<BacktestRace>& races,
                            std::vector<std::optional<RaceOutcome>>& outcomes,
                            std::vector<ValueCapture>& captured, RecordCache* cache,
                            BacktestControl* control);

}  // namespace pelko
