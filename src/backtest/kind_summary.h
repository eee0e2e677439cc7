#pragma once
// The totals and rates of one bet kind (or baseline) over the races of a backtest, summed
// from one column of the per-race tallies.

#include <vector>

namespace pelko {

class TallyTable;
struct RateIntervals;
struct KindSummaries;

struct Interval {
    double low = 0;   // percent
    double high = 0;  // percent
};

struct KindSummary {
    int races = 0;  // races with at least one bet of the kind
    int bets = 0;
    int hits = 0;
    long long staked = 0;
    long long returned = 0;
    // Rates and interval bounds are NaN when the kind has no bet (the CLI prints "-" or
    // null, the CSV an empty field).
    double hit_rate = 0;     // hits / bets, percent
    double return_rate = 0;  // returned / staked, percent
    Interval hit_rate_ci;
    Interval return_rate_ci;
    // Over the races in order, the running total of returned minus staked starting at 0:
    // its largest fall from the highest point so far (0 when it never falls), in yen.
    long long max_drawdown = 0;
    // The most consecutive races with a bet of the kind and no hit; races without a bet
    // of the kind neither extend nor break a run.
    int longest_losing_run = 0;
};

// Sums column `column` over every race, and follows its running balance race by race for
// the drawdown and the losing run; rates are NaN when the column has no bet.
KindSummary summarise_column(const TallyTable& table, int column, const RateIntervals& intervals);

// The kinds and baselines of a table whose columns are tally_columns(outcome, ...), with
// the intervals of its bootstrap; and the value kinds from column `first_value_column` on,
// when it is not negative.
KindSummaries summarise_kinds(const TallyTable& table, const std::vector<RateIntervals>& intervals,
                              int first_value_column = -1);

}  // namespace pelko
