#pragma once
// The race working set: the one race held in memory, indexed by runner row 1 to 18
// (row 0 exists and is never used). Loaders fill it, feature derivation adds the
// features, the analysis and the bet selection read it, the display copies it.

#include <array>

#include "common/cell_value.h"

namespace pelko {

inline constexpr int kMaxRunners = 18;

// One table of the working set: a cell value per runner row 0..18.
using RunnerTable = std::array<CellValue, kMaxRunners + 1>;

// Results of the race (単勝, 複勝, 馬連, 枠連, ワイド): single values, empty where the result
// did not occur.
struct RaceResults {
    std::array<CellValue, 3> win_no, win_pay;
    std::array<CellValue, 5> place_no, place_pay;
    std::array<CellValue, 3> quinella_comb, quinella_pay, quinella_pop;
    std::array<CellValue, 3> bracket_comb, bracket_pay, bracket_pop;
    std::array<CellValue, 3> wide_comb, wide_pay, wide_pop;
};

struct RaceWorkingSet {
    // Runner identity, from the race card.
    RunnerTable horse_no;    // 馬番, horse number
    RunnerTable waku_no;     // 枠番, bracket number
    RunnerTable horse_name;  // first the horse id naming its files, then the horse name

    // Runner result.
    RunnerTable popularity;   // 人気
    RunnerTable result_rank;  // 着順, finishing position
    RunnerTable odds;
    RunnerTable training;  // 調教 grade 1..5 or ""

    // Runner entry.
    RunnerTable jockey_code;
    RunnerTable jockey_name;
    RunnerTable mark;  // trackman's pick

    // Jockey record (jk_rentai: top-two rate, 連帯率).
    RunnerTable jk_1st, jk_2nd, jk_3rd, jk_out, jk_rentai;

    // Horse record and the index (指数) of its last five races.
    RunnerTable hs_1st, hs_2nd, hs_3rd, hs_out, hs_rentai;
    RunnerTable idx_last, idx_2ago, idx_3ago, idx_4ago, idx_5ago;

    // Scratch copy of columns 0..7 of the index grid, rows 0..18.
    std::array<std::array<CellValue, 8>, kMaxRunners + 1> idx_matrix;

    // Features.
    RunnerTable f_avg5;  // ５走平均
    RunnerTable f_avg3;  // ３走平均
    RunnerTable f_last;  // １走前
    RunnerTable f_max5;  // ５走最高
    RunnerTable f_max3;  // ３走最高

    // Best principal-component score and the shared rank scratch.
    RunnerTable pc_best;
    std::array<int, kMaxRunners + 1> rank_work{};

    // Shared loop counters: row_idx is the current runner row of every per-runner loop.
    int row_idx = 0;
    int idx_j = 0;
    int idx_k = 0;

    RaceResults results;

    // True when row r is a runner row (numeric value of horse_no not 0).
    bool is_runner_row(int r) const { return horse_no[r].number() != 0; }
};

}  // namespace pelko
