#pragma once
// The race working set: the one race held in memory, indexed by runner row 1 to 18
// (row 0 exists and is never used). Loaders fill it, feature derivation adds the
// features, the analysis and the bet selection read it, the display copies it.
// Texts are UTF-8, as the grids show them; only the file keys keep their record bytes.

#include <array>
#include <string>
#include <vector>

#include "common/cell_value.h"
#include "common/error.h"

namespace pelko {

inline constexpr int kMaxRunners = 18;

// One table of the working set: a cell value per runner row 0..18.
using RunnerTable = std::array<CellValue, kMaxRunners + 1>;

// Results of the race (単勝 win, 複勝 place, 馬連 quinella, 枠連 bracket quinella, ワイド wide):
// single values, empty where the result did not occur.
struct RaceResults {
    std::array<CellValue, 3> win_no, win_pay;
    std::array<CellValue, 5> place_no, place_pay;
    std::array<CellValue, 3> quinella_comb, quinella_pay, quinella_pop;
    std::array<CellValue, 3> bracket_comb, bracket_pay, bracket_pop;
    std::array<CellValue, 3> wide_comb, wide_pay, wide_pop;
};

struct RaceWorkingSet {
    // Element 1 of race_cards: the loaded race card as its record bytes (code page 932),
    // all blanks when the race file holds no record.
    std::string race_card;

    // Runner identity, from the race card.
    RunnerTable horse_no;    // 馬番, horse number
    RunnerTable waku_no;     // 枠番, bracket number
    RunnerTable horse_name;  // first the horse id naming its files, then the horse name

    // The record bytes of the keys that name store files: the slot's horse id and the
    // entry's jockey code (decoding and encoding again could change them).
    std::array<std::string, kMaxRunners + 1> horse_id_key;
    std::array<std::string, kMaxRunners + 1> jockey_code_key;

    // Runner result.
    RunnerTable popularity;   // 人気
    RunnerTable result_rank;  // 着順, finishing position
    RunnerTable odds;
    RunnerTable training;  // 調教 grade 1..5 or ""

    // Runner entry.
    RunnerTable jockey_code;
    RunnerTable jockey_name;
    RunnerTable mark;  // the trackman's pick

    // Jockey record (jk_rentai: top-two rate, 連帯率).
    RunnerTable jk_1st, jk_2nd, jk_3rd, jk_out, jk_rentai;

    // Horse record and the index (指数) of its last five races.
    RunnerTable hs_1st, hs_2nd, hs_3rd, hs_out, hs_rentai;
    RunnerTable idx_last, idx_2ago, idx_3ago, idx_4ago, idx_5ago;

    // Scratch copy of the index grid's cells: idx_matrix[row][column], columns 0..7.
    std::array<std::array<CellValue, 8>, kMaxRunners + 1> idx_matrix;

    // Features.
    RunnerTable f_avg5;  // ５走平均, five-race average
    RunnerTable f_avg3;  // ３走平均, three-race average
    RunnerTable f_last;  // １走前, last race
    RunnerTable f_max5;  // ５走最高, best of five
    RunnerTable f_max3;  // ３走最高, best of three

    // Best principal-component score and the shared rank scratch (0 stands for empty).
    RunnerTable pc_best;
    std::array<int, kMaxRunners + 1> rank_work{};

    // The current runner row of the per-runner loops; 19 after a whole loop.
    int row_idx = 0;

    RaceResults results;

    // Store files of this race that are there but could not be read (each path once): their
    // values stay empty, as for a missing file, and the run reports them. Emptied by
    // load_race_card, the first loader of a race.
    std::vector<Error> unreadable_files;
    void note_unreadable(const Error& error) {
        for (const Error& known : unreadable_files) {
            if (known.path == error.path) return;
        }
        unreadable_files.push_back(error);
    }

    // True when row r is a runner row (numeric value of horse_no not 0).
    bool is_runner_row(int r) const { return horse_no[r].number() != 0; }
};

}  // namespace pelko
