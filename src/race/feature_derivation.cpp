#include "race/feature_derivation.h"

#include <cmath>
#include <string>

#include "common/display_mask.h"

namespace pelko {
namespace {

// Marks an excluded runner's feature: the odds filter leaves "*" in the odds cell.
void apply_exclusion(RunnerTable& feature, int r, const Grid& MSFlexGrid3) {
    if (MSFlexGrid3.text(r, kOddsColumn) == "*") feature[r] = CellValue("*");
}

void copy_cell(RaceWorkingSet& set, const Grid& MSFlexGrid3, int r, int j) {
    set.idx_matrix[r][j] = CellValue(MSFlexGrid3.text(r, j));
}

double cell_number(const RaceWorkingSet& set, int r, int j) {
    return set.idx_matrix[r][j].number();
}

// Passes 1 and 2: the average of the usable cells of columns first..7, or "".
void average_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3, RunnerTable& feature, int first) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!set.is_runner_row(r)) continue;
        int count = 0;
        double sum = 0.0;
        for (int j = first; j <= kLastRaceColumn; ++j) {
            copy_cell(set, MSFlexGrid3, r, j);
            double v = cell_number(set, r, j);
            if (v == 0.0) continue;
            ++count;
            // An overflowing sum is a failed statement: the sum keeps its value.
            if (std::isfinite(sum + v)) sum += v;
        }
        feature[r] = count != 0 ? CellValue(format_mask(sum / count, "##0")) : CellValue("");
        apply_exclusion(feature, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

// Pass 3: the latest usable cell, last race first.
void last_race_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!set.is_runner_row(r)) continue;
        for (int j = kLastRaceColumn; j >= kFifthLastColumn; --j) {
            copy_cell(set, MSFlexGrid3, r, j);
            if (cell_number(set, r, j) != 0.0) {
                set.f_last[r] = CellValue(format_mask(set.idx_matrix[r][j], "##0"));
                break;
            }
        }
        apply_exclusion(set.f_last, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

// Passes 4 and 5: a usable cell of rank 1 among columns first..7.
void best_pass(RaceWorkingSet& set, const Grid& MSFlexGrid3, RunnerTable& feature, int first) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        set.row_idx = r;
        if (!set.is_runner_row(r)) continue;
        set.rank_work.fill(0);
        for (int j = first; j <= kLastRaceColumn; ++j) copy_cell(set, MSFlexGrid3, r, j);
        for (int j = first; j <= kLastRaceColumn; ++j) {
            set.rank_work[j] = 1;
            for (int k = first; k <= kLastRaceColumn; ++k) {
                if (cell_number(set, r, j) < cell_number(set, r, k)) ++set.rank_work[j];
            }
        }
        for (int j = first; j <= kLastRaceColumn; ++j) {
            if (set.rank_work[j] == 1 && cell_number(set, r, j) != 0.0) {
                feature[r] = CellValue(format_mask(set.idx_matrix[r][j], "##0"));
            }
        }
        apply_exclusion(feature, r, MSFlexGrid3);
    }
    set.row_idx = kMaxRunners + 1;
}

}  // namespace

void derive_features(RaceWorkingSet& set, const Grid& MSFlexGrid3) {
    constexpr int kThirdLastColumn = 5;  // ３走前
    average_pass(set, MSFlexGrid3, set.f_avg5, kFifthLastColumn);
    average_pass(set, MSFlexGrid3, set.f_avg3, kThirdLastColumn);
    last_race_pass(set, MSFlexGrid3);
    best_pass(set, MSFlexGrid3, set.f_max5, kFifthLastColumn);
    best_pass(set, MSFlexGrid3, set.f_max3, kThirdLastColumn);
}

}  // namespace pelko
