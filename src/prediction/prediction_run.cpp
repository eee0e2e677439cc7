// The two runs of the prediction window: the one place that knows the order of the steps.

#include "analysis/best_component.h"
#include "analysis/component_scores.h"
#include "analysis/principal_components.h"
#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"
#include "display/feature_index_grid.h"
#include "display/grid_clear.h"
#include "display/input_index_grid.h"
#include "display/race_header.h"
#include "display/record_grids.h"
#include "prediction/kensyou.h"
#include "race/feature_derivation.h"
#include "race/race_loader.h"
#include "race/runner_tables.h"

namespace pelko {

void Kensyou::predict() {
    clear_all_grids(grids);
    hide_all_grids(grids);
    pump();
    m_app.reload_settings();
    if (File1.list_index >= 0 && File1.list_index < static_cast<int>(File1.items.size())) {
        Label1 = File1.items[static_cast<std::size_t>(File1.list_index)];
    }
    const SettingsRecord& settings = m_app.settings;
    load_race_card(m_set, Label1, settings, m_app.host);
    show_race_date(m_set, Label3, Label9);
    show_race_title(m_set, Label4);
    show_race_name(m_set, Label5);
    init_runner_table(m_set);
    clear_runner_tables(m_set);
    load_race_result(m_set, settings, m_app.host);
    load_runners(m_set, settings, m_app.host);

    show_input_index_header(grids.MSFlexGrid3);
    show_input_index_grid(m_set, grids.MSFlexGrid3);
    show_jockey_record_header(grids.MSFlexGrid2);
    show_jockey_record_grid(m_set, grids.MSFlexGrid2);
    show_horse_record_header(grids.MSFlexGrid12);
    show_horse_record_grid(m_set, grids.MSFlexGrid12);
    derive_features(m_set, grids.MSFlexGrid3);

    common_tail(false);

    if (Check1) {
        // The filter refuses a threshold that is not a number; the re-analysis still runs,
        // as it would after the user pressed both buttons.
        exclude_horses();
        reanalyse();
    }
}

void Kensyou::reanalyse() {
    clear_analysis_grids(grids);
    hide_analysis_grids(grids);
    derive_features(m_set, grids.MSFlexGrid3);
    common_tail(true);
}

void Kensyou::common_tail(bool reanalysis) {
    show_feature_index_header(grids.MSFlexGrid1);
    show_feature_index_grid(m_set, grids.MSFlexGrid1);
    analyse_features(m_set, grids.MSFlexGrid1, grids.MSFlexGrid3, m_stats);
    show_deviation_header(grids.MSFlexGrid4);
    show_deviation_grid(m_set, m_stats, grids.MSFlexGrid4);
    show_analysis_target_header(grids.MSFlexGrid4, grids.MSFlexGrid6);
    show_analysis_target_grid(m_set, grids.MSFlexGrid4, grids.MSFlexGrid6);
    principal_components(grids.MSFlexGrid4, grids.MSFlexGrid6, grids.MSFlexGrid7,
                         grids.MSFlexGrid8, grids.MSFlexGrid9);
    component_scores(grids.MSFlexGrid3, grids.MSFlexGrid9, grids.MSFlexGrid10, grids.MSFlexGrid5,
                     grids.MSFlexGrid11, m_set, m_tables);
    find_best_component(m_tables, m_set);
    rank_best_component(m_tables, m_set);
    if (reanalysis) pump();

    // Results, prediction and bets: wired as their steps land.

    show_data_grids(grids);
    show_analysis_grids(grids);
}

}  // namespace pelko
