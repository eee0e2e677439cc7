/*
 * Fills the result tab's grids: finishing positions in MSFlexGrid13 and the payouts in grids 14,
 * 16, 18, 20 and 21. Positions 1 to 3 get rank colours. Place and win horse numbers take the rank
 * colour that MSFlexGrid15 shows in column 3 of that horse's row, so the prediction grid must be
 * filled and coloured first. The payout headers keep their designed row height.
 */
#include "display/result_grids.h"

#include <array>
#include <cmath>
#include <span>

#include "analysis/rank_colours.h"
#include "common/grid_cell_text.h"
#include "common/numeric_value.h"
#include "display/per_horse_grid.h"

namespace pelko {
namespace {

constexpr std::string_view kPayout = "払戻金(円)";  // payout, yen

// The payout grids keep the designed height of their header row.
void write_payout_header(Grid& grid, std::span<const ColumnHeader> columns) {
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        grid.set_text(0, c, std::string(columns[c].text));
        grid.set_col_width(c, columns[c].width);
    }
}

// Slot k-1 of each array goes to row k, column by column: combination, payout, popularity.
void write_combination_payouts(Grid& grid, const std::array<CellValue, 3>& comb,
                               const std::array<CellValue, 3>& pay,
                               const std::array<CellValue, 3>& pop) {
    for (int k = 1; k <= 3; ++k) set_cell_text(grid, k, 0, comb[std::size_t(k - 1)]);
    for (int k = 1; k <= 3; ++k) set_cell_text(grid, k, 1, pay[std::size_t(k - 1)]);
    for (int k = 1; k <= 3; ++k) set_cell_text(grid, k, 2, pop[std::size_t(k - 1)]);
}

// The prediction grid's colour in the row of the horse number, as a rank colour or none.
std::optional<CellColours> predicted_colours(const CellValue& horse, const Grid& MSFlexGrid15) {
    // The horse number, rounded to the nearest integer, is used as a row of MSFlexGrid15; horse 7
    // reads row 7, column 3.
    const double h = std::nearbyint(horse.number());
    // Written as a negated test so NaN is rejected too, since every comparison with NaN is false.
    if (!(h >= 0 && h < MSFlexGrid15.rows())) return std::nullopt;
    const std::optional<Colour> back = MSFlexGrid15.back(static_cast<int>(h), 3);
    // A cell with no background set gives no colour.
    if (!back) return std::nullopt;
    // The first of ranks 1 to 4 whose background equals the cell's gives the colours.
    for (int rank = 1; rank <= 4; ++rank) {
        auto colours = prediction_rank_colours(rank);
        if (colours->back == *back) return colours;
    }
    return std::nullopt;
}

template <std::size_t N>
void write_marked_payouts(Grid& grid, const std::array<CellValue, N>& no,
                          const std::array<CellValue, N>& pay, const Grid& MSFlexGrid15) {
    for (std::size_t k = 0; k < N; ++k) set_cell_text(grid, int(k) + 1, 0, no[k]);
    for (std::size_t k = 0; k < N; ++k) set_cell_text(grid, int(k) + 1, 1, pay[k]);
    // Colours go only on column 0, the horse number; the payout column stays plain.
    for (std::size_t k = 0; k < N; ++k) {
        if (auto colours = predicted_colours(no[k], MSFlexGrid15)) {
            apply_colours(grid, int(k) + 1, 0, *colours);
        }
    }
}

}  // namespace

void show_finish_header(Grid& MSFlexGrid13) {
    constexpr std::array<ColumnHeader, 2> header = {{{"馬番", 270}, {"結果順位", 450}}};
    write_header_row(MSFlexGrid13, header);
}

void show_finish_grid(Grid& MSFlexGrid13, const RaceWorkingSet& set) {
    for (int i = 1; i <= kMaxRunners; ++i) {
        set_cell_text(MSFlexGrid13, i, 0, set.horse_no[i]);
        set_cell_text(MSFlexGrid13, i, 1, set.result_rank[i]);
    }
    for (int i = 1; i <= kMaxRunners; ++i) {
        // The position is read back from the written cell text.
        const double position = numeric_value(MSFlexGrid13.text(i, 1));
        // Positions 1 to 3 take the colours of the first three ranks.
        auto colours = prediction_rank_colours(position);
        // Both tests are needed: a position with no rank colours is skipped, and so is one over 3
        // even when it has colours.
        if (colours && position <= 3) apply_colours(MSFlexGrid13, i, 1, *colours);
    }
}

void show_quinella_header(Grid& MSFlexGrid14) {
    constexpr std::array<ColumnHeader, 3> header = {
        {{"馬連", 600}, {kPayout, 1000}, {"馬連人気", 1000}}};
    write_payout_header(MSFlexGrid14, header);
}

// Quinella, wide and bracket share one layout with three combinations each.
void show_quinella_payouts(Grid& MSFlexGrid14, const RaceResults& results) {
    write_combination_payouts(MSFlexGrid14, results.quinella_comb, results.quinella_pay,
                              results.quinella_pop);
}

void show_wide_header(Grid& MSFlexGrid16) {
    constexpr std::array<ColumnHeader, 3> header = {
        {{"ワイド", 600}, {kPayout, 1000}, {"ワイド人気", 1000}}};
    write_payout_header(MSFlexGrid16, header);
}

void show_wide_payouts(Grid& MSFlexGrid16, const RaceResults& results) {
    write_combination_payouts(MSFlexGrid16, results.wide_comb, results.wide_pay, results.wide_pop);
}

void show_bracket_header(Grid& MSFlexGrid18) {
    constexpr std::array<ColumnHeader, 3> header = {
        {{"枠連", 600}, {kPayout, 1000}, {"枠連人気", 1000}}};
    write_payout_header(MSFlexGrid18, header);
}

void show_bracket_payouts(Grid& MSFlexGrid18, const RaceResults& results) {
    write_combination_payouts(MSFlexGrid18, results.bracket_comb, results.bracket_pay,
                              results.bracket_pop);
}

void show_place_header(Grid& MSFlexGrid20) {
    constexpr std::array<ColumnHeader, 2> header = {{{"複勝", 600}, {kPayout, 1000}}};
    write_payout_header(MSFlexGrid20, header);
}

void show_place_payouts(Grid& MSFlexGrid20, const RaceResults& results, const Grid& MSFlexGrid15) {
    // The place numbers are marked with MSFlexGrid15's colours, so show_prediction_grid must run
    // first.
    write_marked_payouts(MSFlexGrid20, results.place_no, results.place_pay, MSFlexGrid15);
}

void show_win_header(Grid& MSFlexGrid21) {
    constexpr std::array<ColumnHeader, 2> header = {{{"単勝", 600}, {kPayout, 1000}}};
    write_payout_header(MSFlexGrid21, header);
}

void show_win_payouts(Grid& MSFlexGrid21, const RaceResults& results, const Grid& MSFlexGrid15) {
    // The win numbers are marked the same way, from the same prediction grid colours.
    write_marked_payouts(MSFlexGrid21, results.win_no, results.win_pay, MSFlexGrid15);
}

}  // namespace pelko
