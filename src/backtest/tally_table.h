#pragma once
// The per-race tallies of every reported kind side by side, one row per race, as the
// totals and the bootstrap sum them.

#include <cstdint>
#include <vector>

#include "backtest/race_outcome.h"

namespace pelko {

class TallyTable {
public:
    // Values per tally: bets, hits, staked, returned.
    static constexpr int kFields = 4;

    explicit TallyTable(int columns) : m_columns(columns) {}

    // Appends a race; `tallies` holds one tally per column.
    void add_race(const std::vector<BetTally>& tallies);

    int races() const { return m_races; }
    int columns() const { return m_columns; }
    // Row `race`: columns() × kFields values.
    const std::int64_t* row(int race) const {
        return m_values.data() + std::size_t(race) * std::size_t(m_columns * kFields);
    }

private:
    int m_columns = 0;
    int m_races = 0;
    std::vector<std::int64_t> m_values;
};

// The columns of a race: the five kinds, the four baselines, then with a sweep the quinella
// and the wide tallies of n = 1..18.
std::vector<BetTally> tally_columns(const RaceOutcome& outcome, bool sweep);
int tally_column_count(bool sweep);
inline constexpr int kFirstBaselineColumn = kBetKindCount;
inline constexpr int kFirstSweepColumn = kBetKindCount + kBaselineKindCount;

}  // namespace pelko
