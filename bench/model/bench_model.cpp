// The models' costs on a user's store: one `combined` fit on every stored race with the
// features in memory, and `model evaluate` with yearly and monthly refits against the plain
// backtest of the same races, each ratio taken within one iteration so that it holds on a
// machine busy with other work.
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
#include "model/conditional_logit.h"
#include "model/model_kind.h"
#include "model/race_features.h"
#include "prefix_main.h"
#include "run_timing.h"
#include "store/race_pack_folders.h"

namespace pelko {
namespace {

using bench::Clock;
using bench::process_cpu_s;
using bench::seconds_since;

std::string g_prefix;

const std::vector<DatedRace>& stored_races() {
    static const std::vector<DatedRace> races = stored_model_races(
        Host::from_environment(g_prefix), std::nullopt, 2, default_record_cache_root());
    return races;
}

// One fit of `combined` on every stored race, 2 threads; the rows made once, outside the
// timing, as the walk-forward makes them once for all its fits.
void BM_CombinedFit(benchmark::State& state) {
    std::vector<ModelRace> rows;
    for (const DatedRace& race : stored_races()) {
        rows.push_back(race_features(ModelKind::combined, race.inputs));
    }
    const int features = static_cast<int>(model_features(ModelKind::combined).size());
    LogitFit fit;
    for (auto _ : state) {
        fit = fit_conditional_logit(rows, features, {.threads = 2});
        benchmark::DoNotOptimize(fit.coefficients.data());
    }
    state.counters["races"] = fit.races;
    state.counters["iterations"] = fit.iterations;
}
BENCHMARK(BM_CombinedFit)->Unit(benchmark::kMillisecond)->UseRealTime();

// `model evaluate --refit PERIOD` over every stored race against the plain backtest of the
// same store, and the share of the walk-forward fits (every model, every period) in it.
void BM_ModelEvaluate(benchmark::State& state) {
    const RefitPeriod refit = state.range(0) == 0 ? RefitPeriod::year : RefitPeriod::month;
    const Host host = Host::from_environment(g_prefix);
    BacktestOptions plain;
    plain.threads = 2;
    plain.record_cache = default_record_cache_root();
    ModelEvaluationOptions evaluate;
    evaluate.refit = refit;
    evaluate.threads = 2;
    evaluate.record_cache = plain.record_cache;
    run_backtest(host, plain);  // warm
    stored_races();             // the fits' races, made before any timing
    for (auto _ : state) {
        auto start = Clock::now();
        double cpu = process_cpu_s();
        const BacktestReport backtest = run_backtest(host, plain);
        const double plain_s = seconds_since(start);
        const double plain_cpu_s = process_cpu_s() - cpu;
        start = Clock::now();
        cpu = process_cpu_s();
        const ModelEvaluation evaluation = run_model_evaluation(host, evaluate);
        const double evaluate_s = seconds_since(start);
        const double evaluate_cpu_s = process_cpu_s() - cpu;
        start = Clock::now();
        cpu = process_cpu_s();
        const WalkForward fits = walk_forward(stored_races(), {.refit = refit, .threads = 2});
        const double fits_s = seconds_since(start);
        const double fits_cpu_s = process_cpu_s() - cpu;
        benchmark::DoNotOptimize(fits.races.size());
        state.counters["races"] = backtest.races;
        state.counters["evaluated"] = evaluation.models[0].races;
        state.counters["periods"] = evaluation.periods_fitted;
        state.counters["plain_s"] = plain_s;
        state.counters["evaluate_s"] = evaluate_s;
        state.counters["fits_s"] = fits_s;
        state.counters["evaluate_over_plain"] = evaluate_s / plain_s;
        state.counters["fits_share"] = fits_s / evaluate_s;
        state.counters["cpu_evaluate_over_plain"] = evaluate_cpu_s / plain_cpu_s;
        state.counters["cpu_fits_share"] = fits_cpu_s / evaluate_cpu_s;
    }
}
BENCHMARK(BM_ModelEvaluate)
    ->ArgName("monthly")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    return pelko::bench::run_with_prefix(argc, argv, "bench_model", pelko::g_prefix);
}
