// Time of one prediction run on an 18-runner race of the sample season, from the store
// files to all 22 grids filled, with the page cache warm; the time of only opening and
// reading the same store files; the analysis alone (a re-analysis); and the growth of the
// process's memory over 10,000 runs.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "display/grid_clear.h"
#include "prediction/kensyou.h"
#include "race_files.h"
#include "support/sample_store.h"

namespace pelko {
namespace {

// The prediction window on the imported sample season, its race chosen.
struct Session {
    AppState app;
    Kensyou model;
    std::string race_file;
    std::vector<std::filesystem::path> files;

    explicit Session(const test::SampleStore& store) : app{store.host(), {}, "2000"}, model(app) {
        model.load();
        model.confirm_year();
    }

    // The first race of the season with a full field of 18 runners; false when none.
    bool choose_full_field() {
        for (int i = 0; i < static_cast<int>(model.File1.items.size()); ++i) {
            model.select_race(i);
            model.predict();
            if (!model.working_set().is_runner_row(kMaxRunners)) continue;
            race_file = model.File1.items[static_cast<std::size_t>(i)];
            files = bench::race_store_files(model.working_set(), race_file, app.settings, app.host);
            return true;
        }
        return false;
    }
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds of processor time this thread has used.
double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The fastest repetition: on a machine shared with other work it is the closest to what
// the code itself costs.
double fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

void BM_PredictionRun(benchmark::State& state, Session& session) {
    double run_seconds = 0.0;
    double run_cpu_seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpu_start = thread_cpu_seconds();
        session.model.predict();
        run_cpu_seconds += thread_cpu_seconds() - cpu_start;
        run_seconds += seconds_since(start);
        benchmark::DoNotOptimize(session.model.grids.MSFlexGrid22.text(1, 0).data());
    }
    // The floor measured as many times: only opening and reading the run's store files.
    const auto start = Clock::now();
    const double cpu_start = thread_cpu_seconds();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        benchmark::DoNotOptimize(bench::read_files(session.files));
    }
    const double read_cpu_seconds = thread_cpu_seconds() - cpu_start;
    const double read_seconds = seconds_since(start);
    const double runs = double(state.iterations());
    state.counters["store_files"] = double(session.files.size());
    state.counters["read_us"] = 1e6 * read_seconds / runs;
    state.counters["run_over_read"] = run_seconds / read_seconds;
    state.counters["run_over_read_cpu"] = run_cpu_seconds / read_cpu_seconds;
}

void BM_ReadRaceStoreFiles(benchmark::State& state, Session& session) {
    for (auto _ : state) benchmark::DoNotOptimize(bench::read_files(session.files));
    state.counters["store_files"] = double(session.files.size());
}

// A re-analysis: the grids it fills emptied and hidden, then the features derived again
// and everything after them up to the bet list and the payout grids; the time reported.
// The counter leaves out the emptying and hiding, timed in every iteration just before on
// the same grids (which the re-analysis then empties once more, at the same cost).
void BM_AnalysisAlone(benchmark::State& state, Session& session) {
    session.model.predict();
    double analysis_seconds = 0.0;
    double clearing_seconds = 0.0;
    for (auto _ : state) {
        const auto clearing_start = Clock::now();
        clear_analysis_grids(session.model.grids);
        hide_analysis_grids(session.model.grids);
        benchmark::ClobberMemory();
        const auto start = Clock::now();
        session.model.reanalyse();
        benchmark::DoNotOptimize(session.model.grids.MSFlexGrid22.text(1, 0).data());
        const double seconds = seconds_since(start);
        clearing_seconds += std::chrono::duration<double>(start - clearing_start).count();
        analysis_seconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = double(state.iterations());
    state.counters["without_clearing_us"] = 1e6 * (analysis_seconds - clearing_seconds) / runs;
    session.model.predict();
}

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident size now, from /proc: the peak alone would hide growth below the peak that
// importing the season reached.
long rss_kb() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Peak and current resident size before and after 10,000 whole runs.
void BM_MemoryOverTenThousandRuns(benchmark::State& state, Session& session) {
    session.model.predict();
    for (auto _ : state) {
        const long peak_before = peak_rss_kb();
        const long before = rss_kb();
        for (int run = 0; run < 10000; ++run) session.model.predict();
        state.counters["peak_rss_kb"] = double(peak_rss_kb());
        state.counters["peak_rss_growth_kb"] = double(peak_rss_kb() - peak_before);
        state.counters["rss_growth_kb"] = double(rss_kb() - before);
    }
}

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Throws when the sample season does not import whole.
    const pelko::test::SampleStore store(PELKO_SAMPLES);
    pelko::Session session(store);
    if (!session.choose_full_field()) {
        std::fprintf(stderr, "no race of the sample season has 18 runners\n");
        return 1;
    }
    std::fprintf(stderr, "race %s, %zu store files\n", session.race_file.c_str(),
                 session.files.size());
    benchmark::RegisterBenchmark("BM_PredictionRun", pelko::BM_PredictionRun, std::ref(session))
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", pelko::fastest);
    benchmark::RegisterBenchmark("BM_ReadRaceStoreFiles", pelko::BM_ReadRaceStoreFiles,
                                 std::ref(session))
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", pelko::fastest);
    benchmark::RegisterBenchmark("BM_AnalysisAlone", pelko::BM_AnalysisAlone, std::ref(session))
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics("min", pelko::fastest);
    benchmark::RegisterBenchmark("BM_MemoryOverTenThousandRuns",
                                 pelko::BM_MemoryOverTenThousandRuns, std::ref(session))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
