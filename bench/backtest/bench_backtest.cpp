// The backtest over a generated season, warm cache: races a second on one and on two
// threads, against only reading the store files the same races' runs read (race card,
// result, and per runner its result, entry, jockey and horse files), measured in the same
// run. Own flag, before Google Benchmark's: --season_days=N (104, the whole year).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "backtest/backtest_run.h"
#include "backtest/race_selection.h"
#include "backtest_store_files.h"
#include "calendar.h"
#include "common/settings/settings_file.h"
#include "prediction/kensyou.h"
#include "race_files.h"
#include "sample_archives.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int g_season_days = sample::kRaceDaysIn2000;

// The season's archives, generated once per number of days and kept in the build tree.
fs::path cached_season(int days) {
    const fs::path folder = fs::path(PELKO_SEASON_CACHE) / ("season-" + std::to_string(days) + "d");
    if (fs::exists(folder / ".complete")) return folder;
    fs::remove_all(folder);
    std::ostringstream log;
    const std::string error = sample::write_sample_archives({folder, days, 2000}, log);
    if (!error.empty()) {
        std::cerr << "bench_backtest: " << error << "\n";
        std::exit(1);
    }
    std::ofstream(folder / ".complete") << days << "\n";
    return folder;
}

struct Season {
    test::SampleStore store;
    std::vector<fs::path> files;
    int races = 0;

    explicit Season(const fs::path& archives) : store(archives) {
        files = bench::backtest_store_files(store.host());
        BacktestOptions warm_up;
        races = run_backtest(store.host(), warm_up).races;
    }
};

// Processor time of the whole process, every thread: on a machine shared with other work
// it says what the run itself cost, where the wall time also holds the waiting.
double process_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 0.0;
    double cpu = 0.0;
};

template <typename Work>
Timing timed(Work&& work) {
    const auto start = Clock::now();
    const double cpu_start = process_cpu_seconds();
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(),
            process_cpu_seconds() - cpu_start};
}

// The whole backtest, bootstrap included, on state.range(0) threads; the floor, reading the
// same races' store files on one thread, timed as often in between.
void BM_Backtest(benchmark::State& state, Season& season) {
    BacktestOptions options;
    options.threads = unsigned(state.range(0));
    Timing run, floor;
    for (auto _ : state) {
        const Timing t = timed([&] {
            benchmark::DoNotOptimize(run_backtest(season.store.host(), options).kinds[0].returned);
        });
        state.SetIterationTime(t.wall);
        run.wall += t.wall;
        run.cpu += t.cpu;
        const Timing f = timed([&] { benchmark::DoNotOptimize(bench::read_files(season.files)); });
        floor.wall += f.wall;
        floor.cpu += f.cpu;
    }
    const double runs = double(state.iterations());
    state.counters["races"] = season.races;
    state.counters["store_files"] = double(season.files.size());
    state.counters["races_per_s"] = season.races * runs / run.wall;
    state.counters["read_ms"] = 1e3 * floor.wall / runs;
    state.counters["run_over_read"] = run.wall / floor.wall;
    state.counters["cpu_us_per_race"] = 1e6 * run.cpu / runs / season.races;
    state.counters["read_cpu_us_per_race"] = 1e6 * floor.cpu / runs / season.races;
}

// The bootstrap's share: the same run with no resampling.
void BM_BacktestWithoutBootstrap(benchmark::State& state, Season& season) {
    BacktestOptions options;
    options.threads = unsigned(state.range(0));
    options.bootstrap_resamples = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(run_backtest(season.store.host(), options).kinds[0].returned);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["races_per_s"] =
        benchmark::Counter(double(season.races), benchmark::Counter::kIsIterationInvariantRate);
}

// The breakdown by all five keys and the feature impact: the same backtest with and without
// them, alternately, so that both see the same load; insight_over_plain is their ratio.
void BM_BacktestInsight(benchmark::State& state, Season& season) {
    BacktestOptions plain;
    plain.threads = unsigned(state.range(0));
    BacktestOptions insight = plain;
    insight.breakdowns = {BreakdownKey::year, BreakdownKey::venue, BreakdownKey::month,
                          BreakdownKey::field, BreakdownKey::pick_popularity};
    insight.impact = true;
    Timing without, with;
    for (auto _ : state) {
        const Timing a = timed([&] {
            benchmark::DoNotOptimize(run_backtest(season.store.host(), plain).kinds[0].returned);
        });
        const Timing b = timed([&] {
            benchmark::DoNotOptimize(run_backtest(season.store.host(), insight).impact.size());
        });
        state.SetIterationTime(b.wall);
        without.wall += a.wall;
        without.cpu += a.cpu;
        with.wall += b.wall;
        with.cpu += b.cpu;
    }
    const double runs = double(state.iterations());
    state.counters["plain_ms"] = 1e3 * without.wall / runs;
    state.counters["insight_ms"] = 1e3 * with.wall / runs;
    state.counters["insight_over_plain"] = with.wall / without.wall;
    state.counters["cpu_insight_over_plain"] = with.cpu / without.cpu;
}

void BM_ReadStoreFiles(benchmark::State& state, Season& season) {
    for (auto _ : state) benchmark::DoNotOptimize(bench::read_files(season.files));
    state.counters["races_per_s"] =
        benchmark::Counter(double(season.races), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--season_days=")) {
            pelko::g_season_days = std::stoi(arg.substr(14));
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    pelko::Season season(pelko::cached_season(pelko::g_season_days));
    benchmark::RegisterBenchmark("BM_Backtest", pelko::BM_Backtest, std::ref(season))
        ->Arg(1)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_BacktestWithoutBootstrap", pelko::BM_BacktestWithoutBootstrap,
                                 std::ref(season))
        ->Arg(1)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BacktestInsight", pelko::BM_BacktestInsight, std::ref(season))
        ->Arg(1)
        ->Arg(2)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_ReadStoreFiles", pelko::BM_ReadStoreFiles, std::ref(season))
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
