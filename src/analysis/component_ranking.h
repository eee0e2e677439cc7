#pragma once
// Steps of the component scores up to the ranks: runners, component count, score labels,
// totals, ranks and their colours, read from the grids the analysis left.

#include "analysis/analysis_tables.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// Numeric values of the score texts [row][component], read once: the same whether a zero
// score's text is held or left empty.
using ScoreValues = ComponentTable<double>;

// set.horse_no := column 0 of MSFlexGrid3; runner_rows := the last row with a non-zero
// horse number (it keeps its value when no row has one).
void read_runner_rows(const Grid& MSFlexGrid3, RaceWorkingSet& set, AnalysisTables& tables);

// pc_count := the first empty column 1..11 of row 1 of MSFlexGrid9, minus 1; labels the
// grid with horse numbers; pc_score := the score texts that are not 0.
void label_scores(Grid& MSFlexGrid9, const RaceWorkingSet& set, AnalysisTables& tables,
                  ScoreValues& values);

// pc_total := the sum of each runner's non-zero scores (empty when there is none).
void total_scores(const ScoreValues& values, AnalysisTables& tables);

// pc_rank per component and pc_total_rank, with their rank colours in MSFlexGrid9 and
// MSFlexGrid10.
void rank_scores(const ScoreValues& values, Grid& MSFlexGrid9, Grid& MSFlexGrid10,
                 AnalysisTables& tables);

// pc_score := the score texts of MSFlexGrid9 again, now those of 0 included.
void reread_scores(const Grid& MSFlexGrid9, AnalysisTables& tables);

}  // namespace pelko
