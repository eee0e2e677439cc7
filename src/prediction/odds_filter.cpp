/*
 * Checks the typed odds threshold, then marks runners with long or zero odds by overwriting their
 * index cells with asterisks.
 */
#include "prediction/odds_filter.h"

#include "common/numeric_value.h"

namespace pelko {

Result<void> check_odds_threshold(std::string_view threshold) {
    if (is_number_text(threshold)) return {};
    Error error(ErrorCode::odds_threshold_not_a_number);
    error.value = threshold;
    return error;
}

Result<void> exclude_horses(Grid& MSFlexGrid3, RaceWorkingSet& set, std::string_view threshold) {
    if (Result<void> checked = check_odds_threshold(threshold); !checked) return checked;
    const double limit = numeric_value(threshold);
    MSFlexGrid3.set_visible(false);
    // The loop walks set.row_idx itself, so the working set's row index is left at kMaxRunners + 1
    // afterwards.
    for (set.row_idx = 1; set.row_idx <= kMaxRunners; ++set.row_idx) {
        if (!set.is_runner_row(set.row_idx)) continue;
        const double odds = numeric_value(MSFlexGrid3.text(set.row_idx, 10));
        // At threshold 20, odds of 20.0 are marked and 19.9 kept; a cell that reads as 0 is marked
        // too.
        if (odds >= limit || odds == 0) {
            for (int col = 3; col <= 11; ++col) MSFlexGrid3.set_text(set.row_idx, col, "*");
        }
    }
    MSFlexGrid3.set_visible(true);
    return {};
}

}  // namespace pelko
