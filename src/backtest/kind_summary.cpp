/*
 * Turns one column of a TallyTable into a KindSummary, reading each race's bet count, hit count
 * and yen returned at offsets 0, 1 and 2 of the column's fields. It also assembles the summaries
 * of every bet kind, baseline and optional value kind. The intervals come in precomputed and are
 * indexed by the same column number as the table.
 */
#include "backtest/kind_summary.h"

#include <algorithm>
#include <limits>

#include "backtest/backtest_report.h"
#include "backtest/bootstrap.h"
#include "backtest/tally_table.h"

namespace pelko {

KindSummary summarise_column(const TallyTable& table, int column, const RateIntervals& intervals) {
    KindSummary summary;
    long long balance = 0, peak = 0;
    int losing_run = 0;
    for (int race = 0; race < table.races(); ++race) {
        const std::int64_t* t = table.row(race) + column * TallyTable::kFields;
        summary.races += t[0] > 0;
        summary.bets += int(t[0]);
        summary.hits += int(t[1]);
        summary.returned += t[2];
        // Races without a bet add 0, so the balance and drawdown run over every race in order;
        // e.g. balances 300, −200, 100 give peak 300, falls 0, 500, 200 and a max_drawdown of 500.
        balance += t[2] - kStakeYen * t[0];
        peak = std::max(peak, balance);
        summary.max_drawdown = std::max(summary.max_drawdown, peak - balance);
        if (t[0] > 0) {
            // A hit resets the run and a miss extends it: miss, miss, hit, miss give runs 1, 2, 0,
            // 1, so the longest is 2.
            losing_run = t[1] > 0 ? 0 : losing_run + 1;
            summary.longest_losing_run = std::max(summary.longest_losing_run, losing_run);
        }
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

KindSummaries summarise_kinds(const TallyTable& table, const std::vector<RateIntervals>& intervals,
                              int first_value_column) {
    KindSummaries summaries;
    for (int k = 0; k < kBetKindCount; ++k) {
        summaries.kinds[std::size_t(k)] = summarise_column(table, k, intervals[std::size_t(k)]);
    }
    for (int k = 0; k < kBaselineKindCount; ++k) {
        const int column = kFirstBaselineColumn + k;
        summaries.baselines[std::size_t(k)] =
            summarise_column(table, column, intervals[std::size_t(column)]);
    }
    // A negative column leaves `value` empty.
    if (first_value_column >= 0) {
        for (int k = 0; k < kValueKindCount; ++k) {
            const int column = first_value_column + k;
            summaries.value.push_back(
                summarise_column(table, column, intervals[std::size_t(column)]));
        }
    }
    return summaries;
}

}  // namespace pelko
