// The backtest of a store of many years, warm and cold, each with and without reading
// ahead, with and without the races' packs, and the floor of the cold run: the same store
// files read cold by 32 readers at once. All in one iteration, so that the ratios hold
// whatever else the machine is doing. "Cold" drops the cached pages of the store files
// (and of the packs) with posix_fadvise(POSIX_FADV_DONTNEED) after a sync; their inodes and
// folders stay cached.
//
// Own flags, before Google Benchmark's: --season_days=N (520, five years),
// --scale_root=DIR (where the store is made once and kept).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "backtest/backtest_run.h"
#include "backtest_store_files.h"
#include "common/settings/settings_file.h"
#include "page_cache.h"
#include "scale_store.h"
#include "store/kol_store_files.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFloorReaders = 32;

int g_season_days = 520;
fs::path g_scale_root = PELKO_SCALE_ROOT;

struct Store {
    Host host;
    std::vector<std::string> all_files;   // every file of the store folders
    std::vector<std::string> read_files;  // those the backtest reads, each once, in first use
    int races = 0;
    fs::path cache;  // the root of the races' packs, kept beside the store
};

// The store files the backtest reads, each once, in the order of first use.
std::vector<std::string> backtest_files(const Host& host) {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (const fs::path& file : bench::backtest_store_files(host)) {
        if (seen.insert(file.native()).second) files.push_back(file.native());
    }
    return files;
}

Store open_store(const fs::path& prefix, const fs::path& cache) {
    Store store{Host(prefix, "C:\\WINDOWS"), {}, {}, 0, cache};
    const SettingsRecord settings = load_settings(store.host);
    std::set<fs::path> folders;
    for (const KolStoreFile& into : kKolStoreFiles) {
        folders.insert(store.host.to_host(settings.folder(into.folder)));
    }
    for (const fs::path& folder : folders) {
        for (std::string& file : bench::files_below(folder)) store.all_files.push_back(file);
    }
    store.read_files = backtest_files(store.host);
    // Packs the races too, when they are not yet.
    BacktestOptions warm_up;
    warm_up.record_cache = store.cache;
    store.races = run_backtest(store.host, warm_up).races;
    return store;
}

// Processor time of the whole process, every thread, the kernel's share included.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double seconds_of(const auto& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double backtest_seconds(const Store& store, bool read_ahead, bool packed) {
    BacktestOptions options;
    options.read_ahead = read_ahead;
    if (packed) options.record_cache = store.cache;
    return seconds_of([&] { benchmark::DoNotOptimize(run_backtest(store.host, options).races); });
}

// One iteration: from the store alone, warm without and with reading ahead, then cold
// without and with it, then the floor; then through the packs, first with them deleted,
// then warm and cold with reading ahead. The iteration's time is that of the cold run
// through the packs.
void BM_BacktestColdAndWarm(benchmark::State& state, Store& store) {
    double warm = 0, warm_ahead = 0, cold = 0, cold_ahead = 0, floor = 0;
    double cold_cpu = 0, floor_cpu = 0;
    double packing = 0, packed_warm = 0, packed_cold = 0, packed_cold_cpu = 0;
    for (auto _ : state) {
        warm += backtest_seconds(store, false, false);
        warm_ahead += backtest_seconds(store, true, false);
        bench::drop_cached_pages(store.all_files);
        cold += backtest_seconds(store, false, false);
        bench::drop_cached_pages(store.all_files);
        const double cpu0 = cpu_seconds();
        cold_ahead += backtest_seconds(store, true, false);
        cold_cpu += cpu_seconds() - cpu0;
        bench::drop_cached_pages(store.all_files);
        const double cpu1 = cpu_seconds();
        floor += seconds_of([&] {
            benchmark::DoNotOptimize(bench::read_files_with(store.read_files, kFloorReaders));
        });
        floor_cpu += cpu_seconds() - cpu1;

        fs::remove_all(store.cache);
        packing += backtest_seconds(store, true, true);
        packed_warm += backtest_seconds(store, true, true);
        const std::vector<std::string> packs = bench::files_below(store.cache);
        bench::drop_cached_pages(store.all_files);
        bench::drop_cached_pages(packs);
        const double cpu2 = cpu_seconds();
        const double t = backtest_seconds(store, true, true);
        packed_cold_cpu += cpu_seconds() - cpu2;
        packed_cold += t;
        state.SetIterationTime(t);
    }
    const double runs = double(state.iterations());
    state.counters["races"] = store.races;
    state.counters["store_files"] = double(store.all_files.size());
    state.counters["read_files"] = double(store.read_files.size());
    // Seconds of one iteration.
    for (const auto& [name, seconds] : {std::pair{"warm_s", warm},
                                        {"warm_ahead_s", warm_ahead},
                                        {"cold_s", cold},
                                        {"cold_ahead_s", cold_ahead},
                                        {"floor_s", floor},
                                        {"cold_ahead_cpu_s", cold_cpu},
                                        {"floor_cpu_s", floor_cpu},
                                        {"packing_s", packing},
                                        {"packed_warm_s", packed_warm},
                                        {"packed_cold_s", packed_cold},
                                        {"packed_cold_cpu_s", packed_cold_cpu}}) {
        state.counters[name] = seconds / runs;
    }
    state.counters["warm_races_per_s"] = store.races * runs / warm_ahead;
    for (const auto& [name, ratio] : {std::pair{"cold_over_warm", cold / warm},
                                      {"cold_ahead_over_warm", cold_ahead / warm_ahead},
                                      {"cold_ahead_over_floor", cold_ahead / floor},
                                      {"cold_over_floor", cold / floor},
                                      {"packed_cold_over_warm", packed_cold / packed_warm},
                                      {"packed_cold_over_floor", packed_cold / floor}}) {
        state.counters[name] = ratio;
    }
}

// The warm backtest alone, for races a second, with and without reading ahead and packs.
// Processor time per race counts every thread, the kernel's share included: on a machine
// shared with other work it holds where the wall time does not.
void BM_BacktestWarm(benchmark::State& state, Store& store) {
    double cpu = 0;
    for (auto _ : state) {
        const double cpu0 = cpu_seconds();
        state.SetIterationTime(backtest_seconds(store, state.range(0) != 0, state.range(1) != 0));
        cpu += cpu_seconds() - cpu0;
    }
    state.counters["races_per_s"] =
        benchmark::Counter(double(store.races), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["cpu_us_per_race"] =
        cpu * 1e6 / (double(store.races) * double(state.iterations()));
}

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--season_days=")) {
            pelko::g_season_days = std::stoi(arg.substr(14));
        } else if (arg.starts_with("--scale_root=")) {
            pelko::g_scale_root = arg.substr(13);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    const pelko::bench::ScaleStore made =
        pelko::bench::scale_store(pelko::g_scale_root, pelko::g_season_days);
    if (!made.error.empty()) {
        std::cerr << "bench_backtest_cold: " << made.error << "\n";
        return 1;
    }
    pelko::Store store = pelko::open_store(
        made.prefix, pelko::g_scale_root / ("packs-" + std::to_string(pelko::g_season_days) + "d"));
    benchmark::RegisterBenchmark("BM_BacktestColdAndWarm", pelko::BM_BacktestColdAndWarm,
                                 std::ref(store))
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_BacktestWarm", pelko::BM_BacktestWarm, std::ref(store))
        ->ArgNames({"read_ahead", "packs"})
        ->ArgsProduct({{0, 1}, {0, 1}})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(5.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
