/*
 * Turns a race's outcome into the flat column list that TallyTable stores, and appends such lists
 * as fixed-width rows of bets, hits and returned yen.
 */
#include "backtest/tally_table.h"

#include <algorithm>

namespace pelko {

// Writes the three fields of the first m_columns tallies in column order, then pads the row to
// m_width. With 5 columns, 15 values are written and one zero is added to reach 16. `tallies` must
// hold at least m_columns entries, because it is indexed unchecked.
void TallyTable::add_race(const std::vector<BetTally>& tallies) {
    for (int c = 0; c < m_columns; ++c) {
        const BetTally& t = tallies[std::size_t(c)];
        m_values.insert(m_values.end(), {t.bets, t.hits, t.returned});
    }
    m_values.resize(std::size_t(m_races + 1) * std::size_t(m_width));
    ++m_races;
}

int tally_column_count(bool sweep, int value_columns) {
    return kBetKindCount + kBaselineKindCount + (sweep ? 2 * kSweepMaxPoints : 0) + value_columns;
}

std::vector<BetTally> tally_columns(const RaceOutcome& outcome, bool sweep, int value_columns) {
    std::vector<BetTally> columns(outcome.kinds.begin(), outcome.kinds.end());
    columns.insert(columns.end(), outcome.baselines.begin(), outcome.baselines.end());
    if (sweep) {
        // A race run without a sweep counts as no bet at every n.
        columns.resize(std::size_t(tally_column_count(true)));
        const auto quinella = std::min(outcome.sweep_quinella.size(), std::size_t(kSweepMaxPoints));
        const auto wide = std::min(outcome.sweep_wide.size(), std::size_t(kSweepMaxPoints));
        std::copy_n(outcome.sweep_quinella.begin(), quinella, columns.begin() + kFirstSweepColumn);
        std::copy_n(outcome.sweep_wide.begin(), wide,
                    columns.begin() + kFirstSweepColumn + kSweepMaxPoints);
    }
    // Value columns go right after the last column written, so without a sweep they start at
    // kFirstSweepColumn. Slots beyond outcome.value stay default tallies.
    if (value_columns > 0) {
        const std::size_t first = columns.size();
        columns.resize(first + std::size_t(value_columns));
        const auto value = std::min(outcome.value.size(), std::size_t(value_columns));
        std::copy_n(outcome.value.begin(), value, columns.begin() + std::ptrdiff_t(first));
    }
    return columns;
}

}  // namespace pelko
