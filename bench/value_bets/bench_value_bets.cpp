// The backtest with the model's bets (--value 1.1) against the plain backtest of the same
// races and the walk-forward fits of `combined` alone, in one iteration of five rounds, each
// part's median taken, so that the ratio holds on a machine busy with other work. The bets
// may cost the plain run plus the fits.
//
// Own flag, before Google Benchmark's: --prefix=DIR, an installation with a store (e.g.
// five generated years); the races' packs of the user's cache are used, as pelko-cli does.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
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

// The median of `values`.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each part's wall and processor seconds over the rounds of an iteration.
struct PartTimes {
    std::vector<double> wall, cpu;

    template <typename Run>
    void time(Run run) {
        const auto start = Clock::now();
        const double cpu_start = process_cpu_s();
        run();
        wall.push_back(seconds_since(start));
        cpu.push_back(process_cpu_s() - cpu_start);
    }
};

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
    const int rounds = int(state.range(0));
    for (auto _ : state) {
        // The three parts in turn, round after round: a busy spell of the machine falls on
        // all three alike, and the medians pass over it.
        PartTimes plain_times, value_times, fit_times;
        BacktestReport a, b;
        WalkForward fits;
        for (int round = 0; round < rounds; ++round) {
            plain_times.time([&] { a = run_backtest(host, plain); });
            value_times.time([&] { b = run_backtest(host, value); });
            fit_times.time(
                [&] { fits = walk_forward(races, {.only = ModelKind::combined, .threads = 2}); });
        }
        benchmark::DoNotOptimize(fits.races.size());
        const double plain_s = median(plain_times.wall), value_s = median(value_times.wall);
        const double fits_s = median(fit_times.wall);
        const double plain_cpu_s = median(plain_times.cpu), value_cpu_s = median(value_times.cpu);
        const double fits_cpu_s = median(fit_times.cpu);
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
BENCHMARK(BM_ValueBacktest)->ArgName("rounds")->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    return pelko::bench::run_with_prefix(argc, argv, "bench_value_bets", pelko::g_prefix);
}
