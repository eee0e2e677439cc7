// Importing a season of race days, each import against its floor measured in the same
// iteration on the same archives and store paths:
//   first import  (empty store)  vs  decoding with liblhasa + writing the same store files
//                                    through temporary names and renames in a plain loop;
//   second import (same archives) vs  decoding with liblhasa + reading every store file.
// And the peak memory of `pelko-cli import` over whole seasons.
//
// The season is generated once (jlha takes seconds an archive) and kept under the build
// folder. Own flags, before Google Benchmark's: --season_days=N (50), --season_seed=S (2000),
// --rss_days=N,M... (50): the seasons whose `pelko-cli import` peak memory is measured.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/host/folders.h"
#include "floor_loops.h"
#include "import/import_run.h"
#include "season_cache.h"
#include "season_install.h"
#include "store_plan.h"

extern char** environ;

namespace pelko::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Flags {
    int days = 50;
    std::uint64_t seed = 2000;
    std::vector<int> rss_days = {50};
};

Flags& flags() {
    static Flags instance;
    return instance;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The season of the flags, generated on first use.
const CachedSeason& season(int days) {
    static std::map<int, CachedSeason> seasons;
    auto found = seasons.find(days);
    if (found == seasons.end()) {
        found =
            seasons.emplace(days, cached_season(PELKO_SEASON_CACHE, {days, flags().seed})).first;
    }
    return found->second;
}

// The installation and its plan, made once per process.
struct Workbench {
    std::unique_ptr<SeasonInstall> install;
    std::vector<ArchivePlan> plans;
    std::size_t records = 0;
    std::size_t writes = 0;
    std::size_t last_writes = 0;
    std::string error;

    Workbench() {
        const CachedSeason& s = season(flags().days);
        if (!s.error.empty()) {
            error = s.error;
            return;
        }
        install = std::make_unique<SeasonInstall>(s.folder);
        if (!install->error().empty()) {
            error = install->error();
            return;
        }
        StorePlanner planner(install->host(), install->folders());
        for (const fs::path& archive : install->archives()) {
            plans.push_back(planner.plan(decode_with_lhasa(archive)));
            records += plans.back().reads.size();
            writes += plans.back().writes.size();
        }
        StorePlanner::plan_last_writes(plans);
        for (const ArchivePlan& plan : plans) last_writes += plan.last_writes.size();
    }
};

Workbench& workbench() {
    static Workbench instance;
    return instance;
}

// Notes when the run last reported progress: what follows the last report is the sync.
class ClockedProgress : public ImportProgress {
public:
    void archive_progress(int) override { last = Clock::now(); }
    Clock::time_point last = Clock::now();
};

struct ImportTiming {
    double total = 0;  // the whole run
    double sync = 0;   // of that, the sync at its end
    ImportReport report;
};

ImportTiming timed_import(const SeasonInstall& install) {
    ClockedProgress progress;
    ImportTiming timing;
    const auto start = Clock::now();
    timing.report = run_import(install.host(), install.folders(), progress);
    const auto end = Clock::now();
    timing.total = std::chrono::duration<double>(end - start).count();
    timing.sync = std::chrono::duration<double>(end - progress.last).count();
    return timing;
}

void set_common_counters(benchmark::State& state, const Workbench& bench, double floor,
                         double import_total, double import_sync) {
    const auto n = static_cast<double>(state.iterations());
    state.counters["archives"] = static_cast<double>(bench.plans.size());
    state.counters["records"] = static_cast<double>(bench.records);
    state.counters["floor_s"] = floor / n;
    state.counters["import_s"] = import_total / n;
    state.counters["sync_s"] = import_sync / n;
    state.counters["ratio"] = import_total / floor;
    state.counters["ratio_before_sync"] = (import_total - import_sync) / floor;
}

struct FloorTiming {
    double decode = 0;
    double write = 0;
    double sync = 0;  // not part of the floor: what the sync after it took
};

// Decodes archive after archive and writes its files in a plain loop, into an empty store.
FloorTiming timed_floor(const Workbench& bench, std::vector<StoreFile> ArchivePlan::*files,
                        std::string& error) {
    const SeasonInstall& install = *bench.install;
    install.reset_store();
    FloorTiming timing;
    for (std::size_t a = 0; a < bench.plans.size() && error.empty(); ++a) {
        auto start = Clock::now();
        const DecodedMembers members = decode_with_lhasa(install.archives()[a]);
        timing.decode += seconds_since(start);
        start = Clock::now();
        error = write_planned(bench.plans[a].*files, members);
        timing.write += seconds_since(start);
    }
    const auto start = Clock::now();
    install.sync();
    timing.sync = seconds_since(start);
    return timing;
}

void BM_FirstImport(benchmark::State& state) {
    Workbench& bench = workbench();
    if (!bench.error.empty()) return state.SkipWithError(bench.error.c_str());
    const SeasonInstall& install = *bench.install;
    FloorTiming floor, floor_once;
    double total = 0, sync = 0;
    bool checked = false;
    for (auto _ : state) {
        std::string error;
        const FloorTiming f = timed_floor(bench, &ArchivePlan::writes, error);
        std::map<std::string, std::size_t> floor_store;
        if (!checked) floor_store = install.store_digest();
        const FloorTiming once = timed_floor(bench, &ArchivePlan::last_writes, error);
        if (!error.empty()) return state.SkipWithError(error.c_str());
        floor.decode += f.decode;
        floor.write += f.write;
        floor.sync += f.sync;
        floor_once.decode += once.decode;
        floor_once.write += once.write;

        install.reset_store();
        const ImportTiming timing = timed_import(install);
        total += timing.total;
        sync += timing.sync;
        state.SetIterationTime(timing.total);
        if (!timing.report.ok()) return state.SkipWithError("the import failed");
        if (!checked) {
            // The floor must have written what the import writes, or the ratio means nothing.
            if (install.store_digest() != floor_store) {
                return state.SkipWithError("the floor wrote another store than the import");
            }
            checked = true;
        }
    }
    install.reset_store();
    const auto n = static_cast<double>(state.iterations());
    set_common_counters(state, bench, floor.decode + floor.write, total, sync);
    state.counters["decode_s"] = floor.decode / n;
    state.counters["write_s"] = floor.write / n;
    state.counters["floor_sync_s"] = floor.sync / n;
    state.counters["files_written"] = static_cast<double>(bench.writes);
    // Against writing each store file once, with its last record of the season.
    state.counters["floor_once_s"] = (floor_once.decode + floor_once.write) / n;
    state.counters["files_once"] = static_cast<double>(bench.last_writes);
    state.counters["ratio_once"] = total / (floor_once.decode + floor_once.write);
    state.counters["us_per_record"] = total / n / static_cast<double>(bench.records) * 1e6;
}
BENCHMARK(BM_FirstImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_SecondImport(benchmark::State& state) {
    Workbench& bench = workbench();
    if (!bench.error.empty()) return state.SkipWithError(bench.error.c_str());
    const SeasonInstall& install = *bench.install;
    install.reset_store();
    if (!timed_import(install).report.ok()) return state.SkipWithError("the import failed");
    install.sync();
    double decode = 0, read = 0, total = 0, sync = 0;
    std::uint64_t written = 0;
    for (auto _ : state) {
        for (std::size_t a = 0; a < bench.plans.size(); ++a) {
            auto start = Clock::now();
            const DecodedMembers members = decode_with_lhasa(install.archives()[a]);
            decode += seconds_since(start);
            start = Clock::now();
            benchmark::DoNotOptimize(read_planned(bench.plans[a]));
            read += seconds_since(start);
        }
        const ImportTiming timing = timed_import(install);
        total += timing.total;
        sync += timing.sync;
        written = timing.report.written();
        state.SetIterationTime(timing.total);
        if (!timing.report.ok()) return state.SkipWithError("the import failed");
        install.sync();
    }
    install.reset_store();
    const auto n = static_cast<double>(state.iterations());
    set_common_counters(state, bench, decode + read, total, sync);
    state.counters["decode_s"] = decode / n;
    state.counters["read_s"] = read / n;
    // Records that differ from their store file even now: a jockey's older records, each
    // followed by a newer one of the same file later in the season.
    state.counters["rewritten"] = static_cast<double>(written);
    state.counters["us_per_record"] = total / n / static_cast<double>(bench.records) * 1e6;
}
BENCHMARK(BM_SecondImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Peak resident memory in KB of pelko-cli run with `args`, output discarded; nullopt when it
// failed. GNU time runs it: a child spawned from this (large) process would inherit this
// process's peak in its own count, while time's child starts from time's small one.
std::optional<long> cli_peak_kb(std::vector<std::string> args, const fs::path& report) {
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string(), PELKO_CLI_PATH});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::ifstream in(report);
    long kb = 0;
    if (!(in >> kb)) return std::nullopt;
    return kb;
}

// Peak resident memory of `pelko-cli import` of a whole season into an empty store.
void cli_peak_memory(benchmark::State& state, int days) {
    const CachedSeason& s = season(days);
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    if (::access("/usr/bin/time", X_OK) != 0) {
        return state.SkipWithError("/usr/bin/time is missing (Debian package time)");
    }
    double peak_mb = 0;
    for (auto _ : state) {
        const SeasonInstall install(s.folder);  // as pelko-cli setup leaves it
        const fs::path prefix = install.host().prefix();
        const auto start = Clock::now();
        const std::optional<long> kb =
            cli_peak_kb({"--prefix", prefix.string(), "import"}, prefix / "peak_rss");
        state.SetIterationTime(seconds_since(start));
        if (!kb) return state.SkipWithError("pelko-cli import failed");
        peak_mb = std::max(peak_mb, static_cast<double>(*kb) / 1024.0);
    }
    state.counters["archives"] = days;
    state.counters["peak_rss_MB"] = peak_mb;
}

std::vector<int> parse_list(std::string_view text) {
    std::vector<int> values;
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        values.push_back(std::stoi(std::string(text.substr(0, comma))));
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return values;
}

// Takes this program's own flags out of argv.
void parse_flags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--season_days=")) {
            flags().days = std::stoi(std::string(arg.substr(14)));
        } else if (arg.starts_with("--season_seed=")) {
            flags().seed = std::stoull(std::string(arg.substr(14)));
        } else if (arg.starts_with("--rss_days=")) {
            flags().rss_days = parse_list(arg.substr(11));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

}  // namespace
}  // namespace pelko::bench

int main(int argc, char** argv) {
    pelko::bench::parse_flags(argc, argv);
    for (const int days : pelko::bench::flags().rss_days) {
        benchmark::RegisterBenchmark(("BM_CliImportPeakMemory/" + std::to_string(days)).c_str(),
                                     pelko::bench::cli_peak_memory, days)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
