#include "analysis/component_deviation.h"

#include <span>

#include "analysis/pca_grids.h"
#include "analysis/rank_colours.h"
#include "common/display_mask.h"
#include "common/grid_cell_text.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// Rows 1..rows whose value is not 0 take part; there is no "*" and no "50.0" rule here.
SeriesValues included_values(std::span<const double, kMaxRunners + 1> values, int rows) {
    SeriesValues s;
    for (int r = 1; r <= rows; ++r) {
        if (values[std::size_t(r)] != 0) s[std::size_t(r)] = values[std::size_t(r)];
    }
    return s;
}

// Named outside the template below: clang 14 leaves a consteval literal inside a template
// uncompiled, and the link then fails.
constexpr DisplayMask kDeviationMask = "##.0"_mask;

// Runs the three standardisation steps; out[r] := the deviation formatted "##.0" or "".
template <typename Out>
void standardise(const SeriesValues& s, StatisticsScratch& scratch, double& sd, Out&& out) {
    series_mean(scratch, s);
    series_sd(scratch, s, sd);
    const DeviationValues d = series_deviation(scratch, s, sd);
    for (int r = 0; r <= kMaxRunners; ++r) {
        std::string& entry = out(r);
        entry.clear();
        if (d[std::size_t(r)]) entry = format_mask(*d[std::size_t(r)], kDeviationMask);
    }
}

// The header cell and row shared by the grids labelled with horse numbers.
void label_horse_numbers(Grid& grid, const RaceWorkingSet& set, int rows) {
    grid.set_text(0, 0, "馬番");  // horse number
    grid.set_col_width(0, 270);
    grid.set_row_height(0, 600);
    for (int r = 1; r <= rows; ++r) set_cell_text(grid, r, 0, set.horse_no[r]);
}

void colour_deviation(Grid& grid, int row, int col) {
    apply_colours(grid, row, col, score_deviation_colours(numeric_value(grid.text(row, col))));
}

}  // namespace

void score_deviations(const ScoreValues& values, Grid& MSFlexGrid5, const RaceWorkingSet& set,
                      AnalysisTables& tables, StatisticsScratch& scratch) {
    const int rows = tables.runner_rows;
    std::array<double, kMaxRunners + 1> series{};
    for (int h = 1; h <= tables.pc_count; ++h) {
        for (int r = 1; r <= rows; ++r) series[r] = values[r][h];
        standardise(included_values(series, rows), scratch, tables.score_sd,
                    [&](int r) -> std::string& { return tables.pc_score_dev[r][h]; });
    }
    for (int h = 1; h <= tables.pc_count; ++h) {
        MSFlexGrid5.set_text(0, h, ordinal_header(h, "主成分"));
    }
    label_horse_numbers(MSFlexGrid5, set, rows);
    for (int r = 1; r <= rows; ++r) {
        for (int h = 1; h <= tables.pc_count; ++h) {
            // The entry already holds its "##.0" text.
            MSFlexGrid5.set_text(r, h, tables.pc_score_dev[r][h]);
            colour_deviation(MSFlexGrid5, r, h);
        }
    }
    // Set with every cell above, to the same width each time: once per column does it.
    if (rows >= 1) {
        for (int h = 1; h <= tables.pc_count; ++h) MSFlexGrid5.set_col_width(h, 450);
    }
}

void show_totals(Grid& MSFlexGrid10, const RaceWorkingSet& set, const AnalysisTables& tables) {
    label_horse_numbers(MSFlexGrid10, set, tables.runner_rows);
    for (int r = 1; r <= tables.runner_rows; ++r) {
        MSFlexGrid10.set_text(r, 1, format_mask(tables.pc_total[r], "###0.000"_mask));
    }
    MSFlexGrid10.set_text(0, 1, "主成分合計");  // sum of the principal components
    MSFlexGrid10.set_col_width(1, 600);
}

void total_deviations(Grid& MSFlexGrid11, const RaceWorkingSet& set, AnalysisTables& tables,
                      StatisticsScratch& scratch) {
    for (std::string& entry : tables.pc_total_dev) entry.clear();
    // Standardised once per kept component, each time alike: once stands for them all.
    if (tables.pc_count > 0) {
        std::array<double, kMaxRunners + 1> values{};
        for (int r = 1; r <= tables.runner_rows; ++r) values[r] = tables.pc_total[r].number();
        standardise(included_values(values, tables.runner_rows), scratch, tables.score_sd,
                    [&](int r) -> std::string& { return tables.pc_total_dev[r]; });
    }
    label_horse_numbers(MSFlexGrid11, set, tables.runner_rows);
    for (int r = 1; r <= tables.runner_rows; ++r) {
        MSFlexGrid11.set_text(r, 1, tables.pc_total_dev[r]);
    }
    MSFlexGrid11.set_text(0, 1, kTotalDeviationHeader);
    MSFlexGrid11.set_col_width(1, 600);
    for (int r = 1; r <= tables.runner_rows; ++r) colour_deviation(MSFlexGrid11, r, 1);
}

}  // namespace pelko
