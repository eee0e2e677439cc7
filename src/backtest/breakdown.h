#pragma once
// The backtest broken down by a condition of the race: its year, venue, month, field size,
// or the popularity of the pick. Each group is summarised as a backtest of only its races.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/backtest_report.h"

namespace pelko {

// "year", "venue", "month", "field", "pick-popularity": the names pelko-cli takes.
const char* breakdown_key_name(BreakdownKey key);
std::optional<BreakdownKey> breakdown_key_from_name(std::string_view name);

// The group of a race under a key: its name, and a text that sorts the groups of the key
// in their order.
struct RaceGroup {
    std::string sort_key;
    std::string name;
};
RaceGroup race_group(const RaceOutcome& race, BreakdownKey key);
// The pick-popularity group of a popularity; 0 (none stored) is "-".
RaceGroup popularity_group(int popularity);

// The groups of the races under `key`, each with the same seed and resamples as the whole.
// A group of every race is the whole: it takes `whole`, which the same draws gave.
Breakdown break_down(const std::vector<RaceOutcome>& races, BreakdownKey key,
                     const BacktestOptions& options, const KindSummaries& whole);

// The breakdowns (each key once, in the order first asked) and, when asked, the feature
// impact of the report's races.
void add_breakdowns_and_impact(BacktestReport& report, const BacktestOptions& options);

}  // namespace pelko
