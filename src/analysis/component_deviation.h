#pragma once
// Steps of the component scores after the ranks: the deviation values of the scores and
// of the totals, and the grids that show them.

#include "analysis/analysis_tables.h"
#include "analysis/component_ranking.h"
#include "analysis/standardisation.h"
#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// The header of MSFlexGrid11's column 1: the deviation value of the total.
inline constexpr const char* kTotalDeviationHeader = "合計偏差値";

// pc_score_dev of every kept component, shown with deviation colours in MSFlexGrid5;
// score_sd ends with the spread of the last component.
void score_deviations(const ScoreValues& values, Grid& MSFlexGrid5, const RaceWorkingSet& set,
                      AnalysisTables& tables, StatisticsScratch& scratch);

// The totals, formatted "###0.000", in MSFlexGrid10.
void show_totals(Grid& MSFlexGrid10, const RaceWorkingSet& set, const AnalysisTables& tables);

// pc_total_dev (only when a component is kept; score_sd := the spread of the totals),
// shown with deviation colours in MSFlexGrid11.
void total_deviations(Grid& MSFlexGrid11, const RaceWorkingSet& set, AnalysisTables& tables,
                      StatisticsScratch& scratch);

}  // namespace pelko
