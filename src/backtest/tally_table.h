#pragma once
// The per-race tallies of every reported kind side by side, one row per race, as the
// totals and the bootstrap sum them. Every bet stakes the same, so a row keeps bets, hits
// and returned yen; the stake is the bets times kStakeYen.

#include <cstdint>
#include <vector>

#include "backtest/race_outcome.h"

namespace pelko {

inline constexpr long long kStakeYen = 100;

class TallyTable {
public:
    // Values per tally: bets, hits, returned.
    static constexpr int kFields = 3;

    explicit TallyTable(int columns)
        : m_columns(columns), m_width((columns * kFields + 1) / 2 * 2) {}

    // Appends a race; `tallies` holds one tally per column.
    void add_race(const std::vector<BetTally>& tallies);

    int races() const { return m_races; }
    int columns() const { return m_columns; }
    // Values a row holds: columns() × kFields, and a zero to make the count even, so that
    // rows can be summed two values at a time.
    int width() const { return m_width; }
    const std::int64_t* row(int race) const {
        return m_values.data() + std::size_t(race) * std::size_t(m_width);
    }

private:
    int m_columns = 0;
    int m_width = 0;
    int m_races = 0;
    std::vector<std::int64_t> m_values;
};

// The columns of a race: the five kinds, the four baselines, then with a sweep the quinella
// and the wide tallies of n = 1..18, then the first `value_columns` of its value tallies
// (RaceOutcome::value; none bet when it has none).
std::vector<BetTally> tally_columns(const RaceOutcome& outcome, bool sweep, int value_columns = 0);
int tally_column_count(bool sweep, int value_columns = 0);
inline constexpr int kFirstBaselineColumn = kBetKindCount;
inline constexpr int kFirstSweepColumn = kBetKindCount + kBaselineKindCount;

}  // namespace pelko
