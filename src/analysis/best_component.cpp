#include "analysis/best_component.h"

#include <array>

#include "common/display_mask.h"
#include "common/numeric_value.h"

namespace pelko {

void find_best_component(const AnalysisTables& tables, RaceWorkingSet& set) {
    for (CellValue& best : set.pc_best) best = CellValue();
    std::array<double, kMaxComponents + 1> score{};
    for (int r = 1; r <= kMaxRunners; ++r) {
        // rank_work holds the rank of each of the row's components here.
        set.rank_work.fill(0);
        for (int m = 1; m <= tables.pc_count; ++m) score[m] = numeric_value(tables.pc_score[r][m]);
        for (int m = 1; m <= tables.pc_count; ++m) {
            // Counted, not branched on: the comparisons go either way unpredictably.
            int rank = 1;
            for (int m2 = 1; m2 <= tables.pc_count; ++m2) rank += int(score[m] < score[m2]);
            set.rank_work[m] = rank;
        }
        for (int m = 1; m <= tables.pc_count; ++m) {
            if (set.rank_work[m] == 1 && score[m] != 0) {
                set.pc_best[r].assign_text(format_mask(tables.pc_score[r][m], "###0.000"_mask));
            }
        }
    }
}

void rank_best_component(const AnalysisTables& tables, RaceWorkingSet& set) {
    set.rank_work.fill(0);
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.pc_best[r].is_empty()) set.rank_work[r] = 1;
    }
    std::array<double, kMaxRunners + 1> best{};
    for (int r = 1; r <= tables.runner_rows; ++r) best[r] = set.pc_best[r].number();
    // Counted, not branched on: the comparisons go either way unpredictably.
    for (int r2 = 1; r2 <= tables.runner_rows; ++r2) {
        int higher = 0;
        for (int r = 1; r <= tables.runner_rows; ++r) higher += int(best[r2] < best[r]);
        set.rank_work[r2] += higher;
    }
}

}  // namespace pelko
