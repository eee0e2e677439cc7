/*
 * Reads what the analysis left in the grids into the tables, in the order component_scores calls
 * these steps: runner_rows from read_runner_rows bounds every later row loop, label_scores finds
 * pc_count and fills the numeric values that total_scores and rank_scores work from, and
 * rank_scores reads the totals, so it must follow total_scores.
 */
#include "analysis/component_ranking.h"

#include <array>
#include <cmath>
#include <span>

#include "analysis/rank_colours.h"
#include "common/grid_cell_text.h"
#include "common/numeric_value.h"
#include "common/rank.h"

namespace pelko {
namespace {

// Columns of row 1 looked at for the component count: one past the widest score grid.
constexpr int kScoreColumnsSearched = 11;

// A rank for which score_rank_colours yields no colours leaves the cell's colours as they were.
void colour_rank(Grid& grid, int row, int col, int rank) {
    if (auto colours = score_rank_colours(rank)) apply_colours(grid, row, col, *colours);
}

}  // namespace

void read_runner_rows(const Grid& MSFlexGrid3, RaceWorkingSet& set, AnalysisTables& tables) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        const std::string& text = MSFlexGrid3.text(r, 0);
        set.horse_no[r] = CellValue(text);
        // Rows with a zero horse number before the last numbered row still count: numbers in rows
        // 1-9 and 11 give runner_rows 11.
        if (numeric_value(text) != 0) tables.runner_rows = r;
    }
}

void label_scores(Grid& MSFlexGrid9, const RaceWorkingSet& set, AnalysisTables& tables,
                  ScoreValues& values) {
    for (auto& row : tables.pc_score) {
        for (std::string& entry : row) entry.clear();
    }
    for (int h = 1; h <= kScoreColumnsSearched; ++h) {
        tables.pc_score[1][h] = MSFlexGrid9.text(1, h);
        // Texts in columns 1-4 and an empty column 5 give pc_count 4; if all eleven columns hold
        // text there is no break and pc_count keeps its previous value.
        if (tables.pc_score[1][h].empty()) {
            tables.pc_count = h - 1;
            break;
        }
    }
    MSFlexGrid9.set_text(0, 0, "馬番");  // horse number
    MSFlexGrid9.set_col_width(0, 270);
    MSFlexGrid9.set_row_height(0, 600);
    for (int r = 1; r <= tables.runner_rows; ++r) {
        set_cell_text(MSFlexGrid9, r, 0, set.horse_no[r]);
        for (int h = 1; h <= tables.pc_count; ++h) {
            const std::string& text = MSFlexGrid9.text(r, h);
            // Only rows 1..runner_rows and components 1..pc_count are filled here; every other
            // entry keeps the zero the caller starts values with.
            values[r][h] = numeric_value(text);
            if (values[r][h] != 0) tables.pc_score[r][h] = text;
        }
    }
    // Set with every cell above, to the same width each time: once per column does it.
    if (tables.runner_rows >= 1) {
        for (int h = 1; h <= tables.pc_count; ++h) MSFlexGrid9.set_col_width(h, 600);
    }
}

void total_scores(const ScoreValues& values, AnalysisTables& tables) {
    for (CellValue& total : tables.pc_total) total = CellValue();
    for (int r = 1; r <= tables.runner_rows; ++r) {
        for (int h = 1; h <= tables.pc_count; ++h) {
            const double score = values[r][h];
            // Zero scores are skipped, so a runner whose scores are all 0 keeps the empty total.
            if (score == 0) continue;
            const double sum = tables.pc_total[r].number() + score;
            // An overflowing sum fails and leaves the total as it was.
            if (std::isfinite(sum)) tables.pc_total[r] = CellValue(sum);
        }
    }
}

void rank_scores(const ScoreValues& values, Grid& MSFlexGrid9, Grid& MSFlexGrid10,
                 AnalysisTables& tables) {
    const int rows = tables.runner_rows;
    std::array<double, kMaxRunners> field_values{};
    // The span sees only the first rows entries, runner r at index r-1, so every rank is taken
    // among the runner rows alone.
    const std::span<const double> field(field_values.data(), std::size_t(rows));
    for (int h = 1; h <= tables.pc_count; ++h) {
        for (int r = 1; r <= rows; ++r) field_values[r - 1] = values[r][h];
        for (int r = 1; r <= rows; ++r) tables.pc_rank[r][h] = rank_among(values[r][h], field);
    }
    for (int r = 1; r <= rows; ++r) {
        for (int h = 1; h <= tables.pc_count; ++h)
            colour_rank(MSFlexGrid9, r, h, tables.pc_rank[r][h]);
    }
    // A runner without a total starts from 0 instead of 1.
    tables.pc_total_rank.fill(0);
    for (int r = 1; r <= rows; ++r) field_values[r - 1] = tables.pc_total[r].number();
    for (int r = 1; r <= rows; ++r) {
        const int start = field_values[r - 1] != 0 ? 1 : 0;
        // A non-zero total gets rank_among's result unchanged; a zero total whose rank_among is 5
        // gets 4.
        tables.pc_total_rank[r] = start + rank_among(field_values[r - 1], field) - 1;
    }
    for (int r = 1; r <= rows; ++r) colour_rank(MSFlexGrid10, r, 1, tables.pc_total_rank[r]);
}

void reread_scores(const Grid& MSFlexGrid9, AnalysisTables& tables) {
    for (int r = 1; r <= tables.runner_rows; ++r) {
        for (int h = 1; h <= tables.pc_count; ++h) tables.pc_score[r][h] = MSFlexGrid9.text(r, h);
    }
}

}  // namespace pelko
