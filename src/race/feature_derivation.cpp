#include "race/feature_derivation.h"

#include <array>
#include <cmath>
#include <string>

#include "common/display_mask.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// Marks an excluded runner's feature: the odds filter leaves "*" in the odds cell.
void apply_exclusion(RunnerTable& feature, int r, const Grid& MSFlexGrid3) {
    if (MSFlexGrid3.text(r, kOddsColumn) == "*") feature[r] = CellValue("*");
}

// What every pass reads, taken once: which rows hold a runner, and the numeric value of
// each index cell of those rows. Neither the horse numbers nor the grid change while the
// features are derived.
struct IndexRows {
    std::array<bool, kMaxRunners + 1> runner{};
    std::array<std::array<double, kLastRaceColumn + 1>, kMaxRunners + 1> number{};
};

// Copies the index cells of every runner row into idx_matrix, as the first pass would
// (the later passes copy the same cells again, to the same effect), and reads them.
IndexRows copy_index_cells(RaceWorkingSet& set, const Grid& MSFlexGrid3) {
    IndexRows rows;
    for (int r = 1; r <= kMaxRunners; ++r) {
        rows.runner[r] = set.is_runner_row(r);
        if (!rows.runner[r]) continue;
        for (int j = kFifthLastColumn; j <= kLastRaceColumn; ++j) {
            set.idx_matrix[r][j].assign_text(MSFlexGrid3.text(r, j));
            rows.number[r][j] = numeric_value(MSFlexGrid3.text(r, j));
        }
    }
    return rows;
}

// Passes 1 and 2: the average of the usable cells of columns first..7, or "".
void average_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3, const IndexRows& rows,
                  RunnerTable& feature, int first) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!rows.runner[r]) continue;
        int count = 0;
        double sum = 0.0;
        for (int j = first; j <= kLastRaceColumn; ++j) {
            double v = rows.number[r][j];
            if (v == 0.0) continue;
            ++count;
            // An overflowing sum is a failed statement: the sum keeps its value.
            if (std::isfinite(sum + v)) sum += v;
        }
        feature[r].assign_text(count != 0 ? format_mask(sum / count, "##0"_mask) : std::string());
        apply_exclusion(feature, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

// Pass 3: the latest usable cell, last race first.
void last_race_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3, const IndexRows& rows) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!rows.runner[r]) continue;
        for (int j = kLastRaceColumn; j >= kFifthLastColumn; --j) {
            if (rows.number[r][j] != 0.0) {
                set.f_last[r].assign_text(format_mask(set.idx_matrix[r][j], "##0"_mask));
                break;
            }
        }
        apply_exclusion(set.f_last, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

// Passes 4 and 5: a usable cell of rank 1 among columns first..7.
void best_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3, const IndexRows& rows,
               RunnerTable& feature, int first) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!rows.runner[r]) continue;
        set.rank_work.fill(0);
        const auto& number = rows.number[r];
        for (int j = first; j <= kLastRaceColumn; ++j) {
            // Counted, not branched on: the comparisons go either way unpredictably.
            int rank = 1;
            for (int k = first; k <= kLastRaceColumn; ++k) rank += int(number[j] < number[k]);
            set.rank_work[j] = rank;
        }
        for (int j = first; j <= kLastRaceColumn; ++j) {
            if (set.rank_work[j] == 1 && number[j] != 0.0) {
                feature[r].assign_text(format_mask(set.idx_matrix[r][j], "##0"_mask));
            }
        }
        apply_exclusion(feature, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

}  // namespace

void derive_features(RaceWorkingSet& set, const Grid& MSFlexGrid3) {
    constexpr int kThirdLastColumn = 5;  // ３走前
    const IndexRows rows = copy_index_cells(set, MSFlexGrid3);
    average_pass(set, MSFlexGrid3, rows, set.f_avg5, kFifthLastColumn);
    average_pass(set, MSFlexGrid3, rows, set.f_avg3, kThirdLastColumn);
    last_race_pass(set, MSFlexGrid3, rows);
    best_pass(set, MSFlexGrid3, rows, set.f_max5, kFifthLastColumn);
    best_pass(set, MSFlexGrid3, rows, set.f_max3, kThirdLastColumn);
}

}  // namespace pelko
