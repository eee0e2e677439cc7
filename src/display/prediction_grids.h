#pragma once
// The prediction grids: the verdict per runner (MSFlexGrid15), each runner's best
// component score (MSFlexGrid17) and the two standard deviations (MSFlexGrid19).
// MSFlexGrid15 is read back later: the bet selection takes its columns 1, 4 and 6, the
// win and place marking the background colours of its column 3.

#include "analysis/analysis_tables.h"
#include "analysis/feature_statistics.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Header row and widths of MSFlexGrid15.
void show_prediction_header(Grid& MSFlexGrid15);

// Rows 1..runner_rows of MSFlexGrid15 (odds from column 10 of MSFlexGrid3, as the user
// left them); rank colours by pc_total_rank in column 3 and by popularity in column 5,
// deviation colour bands in columns 4 and 6 of rows 1..18.
void show_prediction_grid(Grid& MSFlexGrid15, const Grid& MSFlexGrid3, const RaceWorkingSet& set,
                          const AnalysisTables& tables, const FeatureStatistics& stats);

// Header row and widths of MSFlexGrid17.
void show_best_component_header(Grid& MSFlexGrid17);

// Horse numbers and pc_best of rows 1..runner_rows, rank colours of rank_work.
void show_best_component_grid(Grid& MSFlexGrid17, const RaceWorkingSet& set,
                              const AnalysisTables& tables);

// The spread of the analysis values (score_sd) and of the odds (odds_sd).
void show_spread_grid(Grid& MSFlexGrid19, const AnalysisTables& tables,
                      const FeatureStatistics& stats);

}  // namespace pelko
