// The backtest with the model's bets (--value 1.1) against the plain backtest of the same
// races and the walk-forward fits of `combined` alone, in one iteration, so that the ratio
// holds on a machine busy with other work. The bets may cost the plain run plus the fits.
//
// Own flag, before Google Benchmark's: --prefix=DIR, an installation with a store (e.g.
// five generated years); the races' packs of the user's cache are used, as pelko-cli does.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "backtest/backtest_run.h"
#include "backtest/model_evaluation_run.h"
#include "backtest/walk_forward.h"
#include "prefix_main.h"
#include "run_timing.h"
#include "store/race_pack_folders.h"

namespace pelko {
namespace {

using bench::Clock;
using bench::process_cpu_s;
using bench::seconds_since;

std::string g_prefix;

void BM_ValueBacktest(benchmark::State& state) {
    const Host host = Host::from_environment(g_prefix);
    BacktestOptions plain;
    plain.threads = 2;
    plain.record_cache = default_record_cache_root();
    BacktestOptions value = plain;
    value.value_threshold = 1.1;
    // The fits on their own, from the races as the models take them.
    const std::vector<DatedRace> races =
        stored_model_races(host, std::nullopt, 2, plain.record_cache);
    run_backtest(host, plain);  // warm
    for (auto _ : state) {
        auto start = Clock::now();
        double cpu = process_cpu_s();
        const BacktestReport a = run_backtest(host, plain);
        const double plain_s = seconds_since(start);
        const double plain_cpu_s = process_cpu_s() - cpu;
        start = Clock::now();
        cpu = process_cpu_s();
        const BacktestReport b = run_backtest(host, value);
        const double value_s = seconds_since(start);
        const double value_cpu_s = process_cpu_s() - cpu;
        start = Clock::now();
        cpu = process_cpu_s();
        const WalkForward fits = walk_forward(races, {.only = ModelKind::combined, .threads = 2});
        const double fits_s = seconds_since(start);
        const double fits_cpu_s = process_cpu_s() - cpu;
        benchmark::DoNotOptimize(fits.races.size());
        state.counters["races"] = a.races;
        state.counters["periods"] = fits.periods_fitted;
        state.counters["value_races"] = b.value ? b.value->races : 0;
        state.counters["plain_s"] = plain_s;
        state.counters["value_s"] = value_s;
        state.counters["fits_s"] = fits_s;
        state.counters["value_over_plain_and_fits"] = value_s / (plain_s + fits_s);
        state.counters["plain_cpu_s"] = plain_cpu_s;
        state.counters["value_cpu_s"] = value_cpu_s;
        state.counters["fits_cpu_s"] = fits_cpu_s;
        state.counters["cpu_value_over_plain_and_fits"] = value_cpu_s / (plain_cpu_s + fits_cpu_s);
    }
}
BENCHMARK(BM_ValueBacktest)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    return pelko::bench::run_with_prefix(argc, argv, "bench_value_bets", pelko::g_prefix);
}
