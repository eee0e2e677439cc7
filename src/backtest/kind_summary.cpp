#include "backtest/kind_summary.h"

#include <limits>

namespace pelko {

KindSummary summarise_column(const TallyTable& table, int column, const RateIntervals& intervals) {
    KindSummary summary;
    for (int race = 0; race < table.races(); ++race) {
        const std::int64_t* t = table.row(race) + column * TallyTable::kFields;
        summary.races += t[0] > 0;
        summary.bets += int(t[0]);
        summary.hits += int(t[1]);
        summary.returned += t[2];
    }
    summary.staked = kStakeYen * summary.bets;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    summary.hit_rate = summary.bets > 0 ? 100.0 * summary.hits / summary.bets : kNaN;
    summary.return_rate =
        summary.staked > 0 ? 100.0 * double(summary.returned) / double(summary.staked) : kNaN;
    summary.hit_rate_ci = intervals.hit_rate;
    summary.return_rate_ci = intervals.return_rate;
    return summary;
}

}  // namespace pelko
