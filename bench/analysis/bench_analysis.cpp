// Time of the analysis of one 18-runner race: the principal component analysis, the
// component scores, the best component, the prediction grid and the bet list, and the
// whole common tail from the feature grid on. Also checks that 10,000 runs do not grow
// the process's memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>

#include "common/display_mask.h"
#include "display/grid_clear.h"
#include "display/kensyou_grids.h"
#include "prediction/prediction_pipeline.h"

namespace pelko {
namespace {

// A plausible field: eighteen runners whose indexes share a common ability, rates and
// odds that follow it loosely, and a race result to mark.
struct Race {
    KensyouGrids grids;
    PredictionPipeline run{grids};

    Race() {
        RaceWorkingSet& set = run.set;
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
        run.feature_grids();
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

    // The common tail's steps after the analysis-target grid.
    void analysis_to_bet_list() {
        clear_results();
        run.component_analysis();
        run.component_totals();
        run.prediction_grids();
        run.bet_list();
        run.remaining_grids();
    }
    // From the feature grid on, as a re-analysis does.
    void common_tail() {
        clear_analysis_grids(grids);
        run.common_tail(false);
    }
};

void BM_PrincipalComponents(benchmark::State& state) {
    Race race;
    for (auto _ : state) {
        race.grids.MSFlexGrid7.clear();
        race.grids.MSFlexGrid8.clear();
        race.grids.MSFlexGrid9.clear();
        race.run.component_analysis();
        benchmark::DoNotOptimize(race.grids.MSFlexGrid9.text(1, 1).data());
    }
}
BENCHMARK(BM_PrincipalComponents);

void BM_ComponentScores(benchmark::State& state) {
    Race race;
    race.run.component_analysis();
    // A second pass over the same score grid does the same work as the first.
    for (auto _ : state) {
        race.run.component_totals();
        benchmark::DoNotOptimize(race.run.tables.pc_total_rank.data());
    }
}
BENCHMARK(BM_ComponentScores);

void BM_BetList(benchmark::State& state) {
    Race race;
    race.analysis_to_bet_list();
    for (auto _ : state) {
        race.grids.MSFlexGrid22.clear();
        race.run.bet_list();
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
