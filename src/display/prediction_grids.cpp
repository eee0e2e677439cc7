/*
 * Fills the prediction tab's grids from the working set, the analysis tables and the feature
 * statistics: the verdict per runner in MSFlexGrid15, each runner's best component in MSFlexGrid17
 * and the two spreads in MSFlexGrid19. MSFlexGrid15 copies its odds from MSFlexGrid3, so that grid
 * must be filled first. Its colours are applied only after all its texts are written, because the
 * popularity colours are read back from its own column 7.
 */
#include "display/prediction_grids.h"

#include <array>

#include "analysis/rank_colours.h"
#include "common/display_mask.h"
#include "common/grid_cell_text.h"
#include "common/numeric_value.h"
#include "display/colour_bands.h"
#include "display/grid_catalogue.h"
#include "display/per_horse_grid.h"

namespace pelko {
namespace {

constexpr std::array<ColumnHeader, 9> kPredictionHeader = after_leading_columns<6>({{
    {"多変量解析値", 600},  // multivariate analysis value
    {"解析偏差値", 600},    // analysis deviation value
    {"オッズ", 600},        // odds
    {"オッズ偏差値", 600},  // odds deviation value
    {"人 気", 300},         // popularity
    {"ﾄﾗｯｸﾏﾝ予想", 700},    // the trackman's pick
}});

constexpr std::array<ColumnHeader, 2> kBestComponentHeader = {{
    {"馬番", 270},        // horse number
    {"主成分最高", 600},  // highest principal component score
}};

void colour_rank(Grid& grid, int row, int col, double rank) {
    // When prediction_rank_colours has no colours for the rank, the cell keeps the colours it had.
    if (auto colours = prediction_rank_colours(rank)) apply_colours(grid, row, col, *colours);
}

}  // namespace

void show_prediction_header(Grid& MSFlexGrid15) {
    write_header_row(MSFlexGrid15, kPredictionHeader);
}

void show_prediction_grid(Grid& MSFlexGrid15, const Grid& MSFlexGrid3, const RaceWorkingSet& set,
                          const AnalysisTables& tables, const FeatureStatistics& stats) {
    // Texts go only to rows 1..runner_rows; rows after that keep what they held.
    for (int i = 1; i <= tables.runner_rows; ++i) {
        set_cell_text(MSFlexGrid15, i, 0, set.horse_no[i]);
        set_cell_text(MSFlexGrid15, i, 1, set.waku_no[i]);
        set_cell_text(MSFlexGrid15, i, 2, set.horse_name[i]);
        // The total principal component score, printed with three decimals.
        MSFlexGrid15.set_text(i, 3, format_mask(tables.pc_total[i], "###0.000"_mask));
        // The deviation text is written without a mask.
        MSFlexGrid15.set_text(i, 4, tables.pc_total_dev[i]);
        // Column 10 of MSFlexGrid3 is the odds, taken as text, so edits the user made there are
        // used.
        MSFlexGrid15.set_text(i, 5, MSFlexGrid3.text(i, 10));
        set_cell_text(MSFlexGrid15, i, 6, stats.dev_odds[i]);
        set_cell_text(MSFlexGrid15, i, 7, set.popularity[i]);
        set_cell_text(MSFlexGrid15, i, 8, set.mark[i]);
    }
    for (int i = 1; i <= tables.runner_rows; ++i) {
        colour_rank(MSFlexGrid15, i, 3, tables.pc_total_rank[i]);
    }
    // Column 5, the odds, is coloured by the popularity read back as text from column 7, over all
    // 18 rows.
    for (int i = 1; i <= kMaxRunners; ++i) {
        colour_rank(MSFlexGrid15, i, 5, numeric_value(MSFlexGrid15.text(i, 7)));
    }
    // Both deviation columns, analysis (4) and odds (6), get deviation bands on all 18 rows.
    for (int col : {4, 6}) {
        for (int i = 1; i <= kMaxRunners; ++i) {
            colour_band_cell(MSFlexGrid15, i, col, kDeviationBands);
        }
    }
}

void show_best_component_header(Grid& MSFlexGrid17) {
    write_header_row(MSFlexGrid17, kBestComponentHeader);
}

void show_best_component_grid(Grid& MSFlexGrid17, const RaceWorkingSet& set,
                              const AnalysisTables& tables) {
    for (int i = 1; i <= tables.runner_rows; ++i) {
        set_cell_text(MSFlexGrid17, i, 0, set.horse_no[i]);
        // pc_best comes from the working set; the analysis tables give only the row count.
        set_cell_text(MSFlexGrid17, i, 1, set.pc_best[i]);
    }
    // The rank colours follow set.rank_work on all 18 rows, whatever runner_rows is.
    for (int i = 1; i <= kMaxRunners; ++i) colour_rank(MSFlexGrid17, i, 1, set.rank_work[i]);
}

void show_spread_grid(Grid& MSFlexGrid19, const AnalysisTables& tables,
                      const FeatureStatistics& stats) {
    // Row 0 heads value column 1, and column 0 names rows 1 and 2; the header procedure is not
    // used here.
    MSFlexGrid19.set_text(0, 1, "標準偏差");  // standard deviation
    MSFlexGrid19.set_col_width(1, 900);
    MSFlexGrid19.set_text(1, 0, "解析");  // analysis
    MSFlexGrid19.set_col_width(0, 900);
    // Both spreads use the "##0.000" mask, three decimals.
    MSFlexGrid19.set_text(1, 1, format_mask(tables.score_sd, "##0.000"_mask));
    MSFlexGrid19.set_text(2, 0, "オッズ");  // odds
    MSFlexGrid19.set_text(2, 1, format_mask(stats.odds_sd, "##0.000"_mask));
}

}  // namespace pelko
