// The two runs of the prediction window: the one place that knows the order of the steps.

#include "analysis/best_component.h"
#include "analysis/component_scores.h"
#include "analysis/principal_components.h"
#include "bets/bet_list.h"
#include "bets/pair_scores.h"
#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"
#include "display/feature_index_grid.h"
#include "display/grid_clear.h"
#include "display/input_index_grid.h"
#include "display/prediction_grids.h"
#include "display/race_header.h"
#include "display/record_grids.h"
#include "display/result_grids.h"
#include "prediction/kensyou.h"
#include "race/feature_derivation.h"
#include "race/race_card_loader.h"
#include "race/race_result_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"

namespace pelko {

// Clears and hides every grid, lets pending events run, then reloads the settings. It then follows
// the same load steps and tail as PredictionPipeline on Kensyou's own m_set, m_stats, m_tables and
// m_bets, and here the loaders get no store session.
void Kensyou::predict() {
    clear_all_grids(grids);
    hide_all_grids(grids);
    pump();
    // The settings are reloaded before the reference below is taken, so this run sees their
    // current values.
    m_app.reload_settings();
    // Label1 takes File1's selected name only when the index is within the list. With -1, or an
    // index past the end, Label1 keeps its earlier text and that file is loaded.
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
    // The features come from MSFlexGrid3 as just written, the same source reanalyse uses after
    // edits.
    derive_features(m_set, grids.MSFlexGrid3);

    common_tail(false);

    // With Check1 ticked, the odds filter and then the re-analysis follow right after the
    // prediction run's tail, so a single call carries out both.
    if (Check1) {
        // The filter refuses a threshold that is not a number; the re-analysis still runs,
        // as it would after the user pressed both buttons.
        exclude_horses();
        reanalyse();
    }
}

// Only the analysis grids are cleared and hidden; the input grid keeps the user's edits and the
// filter's "*" cells, and the features are derived again from it.
void Kensyou::reanalyse() {
    clear_analysis_grids(grids);
    hide_analysis_grids(grids);
    derive_features(m_set, grids.MSFlexGrid3);
    common_tail(true);
}

// The same steps in the same order as the pipeline's common tail, written inline.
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
    // Events are processed midway only in a re-analysis, after the ranks and before any prediction
    // grid is written.
    if (reanalysis) pump();

    const RaceResults& results = m_set.results;
    show_finish_header(grids.MSFlexGrid13);
    show_finish_grid(grids.MSFlexGrid13, m_set);
    show_quinella_header(grids.MSFlexGrid14);
    show_quinella_payouts(grids.MSFlexGrid14, results);
    show_prediction_header(grids.MSFlexGrid15);
    show_prediction_grid(grids.MSFlexGrid15, grids.MSFlexGrid3, m_set, m_tables, m_stats);
    // Written twice, as the window always has: the second pass sees the first one's cells.
    show_prediction_grid(grids.MSFlexGrid15, grids.MSFlexGrid3, m_set, m_tables, m_stats);

    // Pairs are scored from MSFlexGrid15 as the second pass left it, so this must follow both
    // passes.
    score_pairs(grids.MSFlexGrid15, m_set, m_bets);
    rank_pairs(m_set, m_bets);
    select_bets(grids.MSFlexGrid22, grids.MSFlexGrid14, grids.MSFlexGrid16, grids.MSFlexGrid18,
                grids.MSFlexGrid15, m_set, grids.points.Label12, m_bets);

    // The spread grid uses m_tables and m_stats from the analysis above.
    show_spread_grid(grids.MSFlexGrid19, m_tables, m_stats);
    show_wide_header(grids.MSFlexGrid16);
    show_wide_payouts(grids.MSFlexGrid16, results);
    show_best_component_header(grids.MSFlexGrid17);
    show_best_component_grid(grids.MSFlexGrid17, m_set, m_tables);
    show_bracket_header(grids.MSFlexGrid18);
    show_bracket_payouts(grids.MSFlexGrid18, results);
    show_place_header(grids.MSFlexGrid20);
    // Place and win payouts also read MSFlexGrid15.
    show_place_payouts(grids.MSFlexGrid20, results, grids.MSFlexGrid15);
    show_win_header(grids.MSFlexGrid21);
    show_win_payouts(grids.MSFlexGrid21, results, grids.MSFlexGrid15);

    // Every grid is shown only after every step has written it.
    show_data_grids(grids);
    show_analysis_grids(grids);
}

}  // namespace pelko
