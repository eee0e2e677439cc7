// Converting the KOL files of one large archive into the store: the first time (every
// file new) and again with nothing changed (every file compared, none written).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/kol_converter.h"

namespace pelko {
namespace {

// A record count per KOL file of a busy weekend: 3 venues of 12 races.
constexpr int kRaces = 36;
// Runners per race, so the den2, sei2 and uma files each get 36 × 16 = 576 records.
constexpr int kRunners = 16;

// Pads to two digits for n from 0 to 99: 4 gives "04", 12 gives "12".
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Workbench {
public:
    Workbench() {
        // mkdtemp fills in the X characters in place, so the pattern has to be a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pelko-bench-XXXXXX");
        m_root = ::mkdtemp(pattern.data());
        m_host.emplace(m_root, "C:\\WINDOWS");
        std::filesystem::create_directories(m_host->to_host("C:\\Work\\"));
        write_work_folder();
    }
    ~Workbench() { std::filesystem::remove_all(m_root); }

    // Store folders of their own under C:\<store>\, made empty.
    ImportPaths folders(const std::string& store) const {
        ImportPaths f;
        f.archive_folder = "C:\\Lzh\\";
        f.work_folder = "C:\\Work\\";
        // Pointers to members let one loop set and create all six store folders: store "store0"
        // and kind "den1" give C:\store0\kol_den1\.
        for (auto [member, kind] : {std::pair{&ImportPaths::den1_folder, "den1"},
                                    {&ImportPaths::den2_folder, "den2"},
                                    {&ImportPaths::sei1_folder, "sei1"},
                                    {&ImportPaths::sei2_folder, "sei2"},
                                    {&ImportPaths::uma_folder, "uma"},
                                    {&ImportPaths::kis_folder, "kis"}}) {
            f.*member = "C:\\" + store + "\\kol_" + kind + "\\";
            std::filesystem::create_directories(m_host->to_host(f.*member));
        }
        return f;
    }
    const Host& host() const { return *m_host; }
    const std::filesystem::path& root() const { return m_root; }

    // Converts den1 together with uma, then the other four kinds, and returns the sum of their
    // stored counts.
    static std::size_t convert(const Host& host, const ImportPaths& folders, StoreWriter& writer) {
        ImportProgress quiet;
        KolConverter converter(host, folders, writer, quiet);
        auto [den1, uma] = converter.convert_den1_and_uma();
        return den1.stored + uma.stored + converter.convert_den2().stored +
               converter.convert_sei1().stored + converter.convert_sei2().stored +
               converter.convert_kis().stored;
    }

private:
    void write_work_folder() const {
        std::string den1, den2, sei1, sei2, uma, kis;
        for (int race = 0; race < kRaces; ++race) {
            // Races 0–11 get venue 04, 12–23 get 05, 24–35 get 06, and race numbers cycle 01–12:
            // race 13 is venue 05, race 02.
            const std::string venue = two(race / 12 + 4), race_no = two(race % 12 + 1);
            KolDen1 card;
            KolSei1 result;
            card.put(KolDen1::kYear, "2000");
            result.put(KolSei1::kYear, "2000");
            card.put(KolDen1::kRaceDate, "20000105");
            result.put(KolSei1::kRaceDate, "20000105");
            card.put(KolDen1::kVenueCode, venue);
            result.put(KolSei1::kVenueCode, venue);
            card.put(KolDen1::kRaceNo, race_no);
            result.put(KolSei1::kRaceNo, race_no);
            den1 += card.bytes();
            sei1 += result.bytes();
            for (int runner = 0; runner < kRunners; ++runner) {
                // Ids are unique across the weekend: race 2, runner 3 gives 1000035.
                const std::string id = std::to_string(1000000 + race * kRunners + runner);
                KolDen2 entry;
                entry.put(KolDen2::kYear, "2000");
                entry.put(KolDen2::kRaceDate, "20000105");
                entry.put(KolDen2::kHorseId, id);
                KolSei2 run;
                run.put(KolSei2::kYear, "2000");
                run.put(KolSei2::kRaceDate, "20000105");
                run.put(KolSei2::kHorseId, id);
                KolUma horse;
                horse.put(KolUma::kHorseId, id);
                den2 += entry.bytes();
                sei2 += run.bytes();
                uma += horse.bytes();
            }
        }
        // 300 jockey records with codes 10000 to 10299.
        for (int j = 0; j < 300; ++j) {
            KolKis jockey;
            jockey.put(KolKis::kJockeyCode, std::to_string(10000 + j));
            kis += jockey.bytes();
        }
        const auto work = m_host->to_host("C:\\Work\\");
        for (auto [name, bytes] : {std::pair{"kol_den1.kd2", &den1},
                                   {"kol_den2.kd2", &den2},
                                   {"kol_sei1.kd2", &sei1},
                                   {"kol_sei2.kd2", &sei2},
                                   {"kol_uma.kd2", &uma},
                                   {"kol_kis.kd2", &kis}}) {
            // Binary mode so the record bytes land in the file unchanged.
            std::ofstream(work / name, std::ios::binary) << *bytes;
        }
    }

    std::filesystem::path m_root;
    std::optional<Host> m_host;
};

void BM_ConvertFirstTime(benchmark::State& state) {
    Workbench bench;
    int run = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration converts into a store of its own (store0, store1, …), so every file is
        // new; making the folders and the writer is left out of the timing.
        const ImportPaths folders = bench.folders("store" + std::to_string(run++));
        StoreWriter writer(bench.host());
        state.ResumeTiming();
        records = Workbench::convert(bench.host(), folders, writer);
    }
    state.counters["records"] = static_cast<double>(records);
    // Records × iterations over the time, inverted by kInvert, reads as time per record.
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(records),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Iterations(5) bounds the number of stores left on disk; real time, since the work is mostly file
// I/O.
BENCHMARK(BM_ConvertFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ConvertUnchanged(benchmark::State& state) {
    Workbench bench;
    // The untimed first conversion fills the store, so each timed run meets only files that
    // already match.
    const ImportPaths folders = bench.folders("store");
    StoreWriter first(bench.host());
    Workbench::convert(bench.host(), folders, first);
    std::size_t records = 0;
    for (auto _ : state) {
        // A fresh writer each iteration, as a new run would have.
        StoreWriter writer(bench.host());
        records = Workbench::convert(bench.host(), folders, writer);
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(records),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConvertUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

// The one sync at the end of a run, after a first-time conversion.
void BM_SyncAfterConvert(benchmark::State& state) {
    Workbench bench;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The store and its conversion are left out of the timing; only the sync that follows is
        // measured.
        const ImportPaths folders = bench.folders("store" + std::to_string(run++));
        StoreWriter writer(bench.host());
        Workbench::convert(bench.host(), folders, writer);
        state.ResumeTiming();
        // DoNotOptimize keeps the sync's result in use, so the call stays in the timed part.
        benchmark::DoNotOptimize(writer.sync());
    }
}
BENCHMARK(BM_SyncAfterConvert)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace pelko

// Supplies main, which runs the three benchmarks registered above.
BENCHMARK_MAIN();
