// Time of the analysis of one 18-runner race: the principal component analysis, the
// component scores, the best component, the prediction grid and the bet list, and the
// whole common tail from the feature grid on. Also checks that 10,000 runs do not grow
// the process's memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>

#include "analysis/best_component.h"
#include "analysis/component_scores.h"
#include "analysis/feature_statistics.h"
#include "analysis/principal_components.h"
#include "bets/bet_list.h"
#include "bets/pair_scores.h"
#include "common/display_mask.h"
#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"
#include "display/feature_index_grid.h"
#include "display/grid_clear.h"
#include "display/kensyou_grids.h"
#include "display/prediction_grids.h"
#include "display/result_grids.h"

namespace pelko {
namespace {

// A plausible field: eighteen runners whose indexes share a common ability, rates and
// odds that follow it loosely, and a race result to mark.
struct Race {
    KensyouGrids grids;
    RaceWorkingSet set;
    FeatureStatistics stats;
    AnalysisTables tables;
    BetTables bets;

    Race() {
        std::mt19937 random(20000105);
        std::normal_distribution<double> noise(0.0, 1.0);
        for (int r = 1; r <= kMaxRunners; ++r) {
            const double ability = noise(random);
            auto index = [&](double spread) { return 80 + 6 * ability + spread * noise(random); };
            set.horse_no[r] = CellValue(format_mask(double(r), "##"));
            set.waku_no[r] = CellValue(std::to_string((r + 1) / 2 > 8 ? 8 : (r + 1) / 2));
            set.horse_name[r] = CellValue("ホース" + std::to_string(r));
            set.f_avg5[r] = CellValue(index(2));
            set.f_avg3[r] = CellValue(index(3));
            set.f_last[r] = CellValue(index(4));
            set.f_max5[r] = CellValue(index(2) + 5);
            set.f_max3[r] = CellValue(index(3) + 4);
            set.popularity[r] = CellValue(std::to_string(r));
            set.mark[r] = CellValue(r <= 5 ? "◎1" : " ");
            Grid& input = grids.MSFlexGrid3;
            input.set_text(r, 0, set.horse_no[r].text());
            input.set_text(r, 8, format_mask(20 + 8 * ability + 5 * noise(random), "##0"));
            input.set_text(r, 9, format_mask(15 + 5 * noise(random), "##0"));
            input.set_text(r, 10, format_mask(std::exp(2.3 - 0.8 * ability), "####.0"));
            input.set_text(r, 11, std::to_string(1 + r % 5));
        }
        set.results.quinella_comb[0] = CellValue("3-11");
        set.results.wide_comb = {CellValue("3-11"), CellValue("3-7"), CellValue("7-11")};
        set.results.bracket_comb[0] = CellValue("2-6");
        set.results.win_no[0] = CellValue("3");
        set.results.place_no = {CellValue("3"), CellValue("11"), CellValue("7"), CellValue(),
                                CellValue()};
        // The analysis-target grid as the steps before the analysis leave it.
        show_feature_index_header(grids.MSFlexGrid1);
        show_feature_index_grid(set, grids.MSFlexGrid1);
        analyse_features(set, grids.MSFlexGrid1, grids.MSFlexGrid3, stats);
        show_deviation_header(grids.MSFlexGrid4);
        show_deviation_grid(set, stats, grids.MSFlexGrid4);
        show_analysis_target_header(grids.MSFlexGrid4, grids.MSFlexGrid6);
        show_analysis_target_grid(set, grids.MSFlexGrid4, grids.MSFlexGrid6);
    }

    void clear_results() {
        for (Grid* grid :
             {&grids.MSFlexGrid5, &grids.MSFlexGrid7, &grids.MSFlexGrid8, &grids.MSFlexGrid9,
              &grids.MSFlexGrid10, &grids.MSFlexGrid11, &grids.MSFlexGrid13, &grids.MSFlexGrid14,
              &grids.MSFlexGrid15, &grids.MSFlexGrid16, &grids.MSFlexGrid17, &grids.MSFlexGrid18,
              &grids.MSFlexGrid19, &grids.MSFlexGrid20, &grids.MSFlexGrid21, &grids.MSFlexGrid22}) {
            grid->clear();
        }
    }

    void pca() {
        principal_components(grids.MSFlexGrid4, grids.MSFlexGrid6, grids.MSFlexGrid7,
                             grids.MSFlexGrid8, grids.MSFlexGrid9);
    }
    void scores() {
        component_scores(grids.MSFlexGrid3, grids.MSFlexGrid9, grids.MSFlexGrid10,
                         grids.MSFlexGrid5, grids.MSFlexGrid11, set, tables);
        find_best_component(tables, set);
        rank_best_component(tables, set);
    }
    void prediction() {
        show_finish_header(grids.MSFlexGrid13);
        show_finish_grid(grids.MSFlexGrid13, set);
        show_quinella_header(grids.MSFlexGrid14);
        show_quinella_payouts(grids.MSFlexGrid14, set.results);
        show_prediction_header(grids.MSFlexGrid15);
        show_prediction_grid(grids.MSFlexGrid15, grids.MSFlexGrid3, set, tables, stats);
        show_prediction_grid(grids.MSFlexGrid15, grids.MSFlexGrid3, set, tables, stats);
    }
    void bet_list() {
        score_pairs(grids.MSFlexGrid15, set, bets);
        rank_pairs(set, bets);
        select_bets(grids.MSFlexGrid22, grids.MSFlexGrid14, grids.MSFlexGrid16, grids.MSFlexGrid18,
                    grids.MSFlexGrid15, set, grids.points.Label12, bets);
    }
    void remaining_grids() {
        show_spread_grid(grids.MSFlexGrid19, tables, stats);
        show_wide_header(grids.MSFlexGrid16);
        show_wide_payouts(grids.MSFlexGrid16, set.results);
        show_best_component_header(grids.MSFlexGrid17);
        show_best_component_grid(grids.MSFlexGrid17, set, tables);
        show_bracket_header(grids.MSFlexGrid18);
        show_bracket_payouts(grids.MSFlexGrid18, set.results);
        show_place_header(grids.MSFlexGrid20);
        show_place_payouts(grids.MSFlexGrid20, set.results, grids.MSFlexGrid15);
        show_win_header(grids.MSFlexGrid21);
        show_win_payouts(grids.MSFlexGrid21, set.results, grids.MSFlexGrid15);
    }
    void analysis_to_bet_list() {
        clear_results();
        pca();
        scores();
        prediction();
        bet_list();
        remaining_grids();
    }
    // From the feature grid on, as a re-analysis does.
    void common_tail() {
        clear_analysis_grids(grids);
        show_feature_index_header(grids.MSFlexGrid1);
        show_feature_index_grid(set, grids.MSFlexGrid1);
        analyse_features(set, grids.MSFlexGrid1, grids.MSFlexGrid3, stats);
        show_deviation_header(grids.MSFlexGrid4);
        show_deviation_grid(set, stats, grids.MSFlexGrid4);
        show_analysis_target_header(grids.MSFlexGrid4, grids.MSFlexGrid6);
        show_analysis_target_grid(set, grids.MSFlexGrid4, grids.MSFlexGrid6);
        pca();
        scores();
        prediction();
        bet_list();
        remaining_grids();
    }
};

void BM_PrincipalComponents(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        race.grids.MSFlexGrid7.clear();
        race.grids.MSFlexGrid8.clear();
        race.grids.MSFlexGrid9.clear();
        race.pca();
        benchmark::DoNotOptimize(race.grids.MSFlexGrid9.text(1, 1).data());
    }
}
BENCHMARK(BM_PrincipalComponents);

void BM_ComponentScores(benchmark::State& state) {
    Race race;
    race.pca();
    // A second pass over the same score grid does the same work as the first.
    for (auto _ : state) {
        race.scores();
        benchmark::DoNotOptimize(race.tables.pc_total_rank.data());
    }
}
BENCHMARK(BM_ComponentScores);

void BM_BetList(benchmark::State& state) {
    Race race;
    race.analysis_to_bet_list();
    for (auto _ : state) {
        race.grids.MSFlexGrid22.clear();
        race.bet_list();
        benchmark::DoNotOptimize(race.grids.MSFlexGrid22.text(1, 0).data());
    }
}
BENCHMARK(BM_BetList);

void BM_AnalysisToBetList(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        race.analysis_to_bet_list();
        benchmark::DoNotOptimize(race.grids.MSFlexGrid22.text(1, 0).data());
    }
}
BENCHMARK(BM_AnalysisToBetList);

void BM_CommonTail(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        race.common_tail();
        benchmark::DoNotOptimize(race.grids.MSFlexGrid22.text(1, 0).data());
    }
}
BENCHMARK(BM_CommonTail);

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak resident size before and after 10,000 runs of the whole tail.
void BM_MemoryOverTenThousandRuns(benchmark::State& state) {
    Race race;
    race.common_tail();
    for (auto _ : state) {
        const long before = peak_rss_kb();
        for (int run = 0; run < 10000; ++run) race.common_tail();
        state.counters["peak_rss_growth_kb"] = double(peak_rss_kb() - before);
    }
}
BENCHMARK(BM_MemoryOverTenThousandRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelko

BENCHMARK_MAIN();
