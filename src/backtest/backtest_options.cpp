/*
 * Validates backtest options, returning the first refusal found with its count and of fields
 * filled from the offending values.
 */
#include "backtest/backtest_options.h"

#include "backtest/race_outcome.h"
#include "prediction/odds_filter.h"

namespace pelko {

Result<void> check_backtest_options(const BacktestOptions& options) {
    if (options.from_date && options.to_date && *options.from_date > *options.to_date) {
        Error reversed(ErrorCode::backtest_period_reversed);
        reversed.count = std::uint64_t(*options.from_date);
        reversed.of = std::uint64_t(*options.to_date);
        return reversed;
    }
    if (options.points < 1 || options.points > kSweepMaxPoints) {
        Error points(ErrorCode::backtest_points_out_of_range);
        // A negative points value is reported as 0, since count is unsigned.
        points.count = std::uint64_t(options.points < 0 ? 0 : options.points);
        points.of = kSweepMaxPoints;
        return points;
    }
    // The odds threshold is checked last, so date and points errors take precedence.
    if (options.odds_filter) return check_odds_threshold(*options.odds_filter);
    return {};
}

}  // namespace pelko
