// Decoding speed of LZH extraction: a multi-megabyte lh5 archive of record-like Shift-JIS
// files, decoded into memory and extracted into files. The archive is packed by jlha at
// start-up, so the benchmark needs jlha-utils.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "import/lzh_extract.h"
#include "import/lzh_reader.h"

// The environment is read here so that jlha can be spawned with a copy of it, with one variable
// replaced.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Fixed-width records of digits, blanks and katakana, about as repetitive as race data.
std::string make_records(std::size_t record_length, std::size_t count, std::uint32_t seed) {
    // Each entry is one two-byte character, appended whole.
    static const char* kKatakana[] = {"\x83\x41", "\x83\x43", "\x83\x4A", "\x83\x54",
                                      "\x83\x5E", "\x83\x69", "\x83\x6E", "\x83\x7D"};
    std::mt19937 rng(seed);
    std::string out;
    out.reserve(record_length * count);
    for (std::size_t r = 0; r < count; ++r) {
        std::string record;
        // Pieces are added while 2 bytes remain free for the CRLF. A piece can overrun that, since
        // digits add up to 4 bytes and blanks up to 6, so the record is then cut or padded below.
        while (record.size() + 2 <= record_length) {
            switch (rng() % 4) {
                case 0:
                    record += std::to_string(rng() % 10000);
                    break;
                case 1:
                    record += kKatakana[rng() % 8];
                    break;
                default:
                    record.append(1 + rng() % 6, ' ');
                    break;
            }
        }
        // This makes every line exactly `record_length` bytes. With 779, that is 777 bytes of text
        // plus "\r\n".
        record.resize(record_length - 2, ' ');
        out += record + "\r\n";
    }
    return out;
}

bool run_jlha(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<std::string> args = {"jlha", "a2o5q", "bench.lzh"};
    args.insert(args.end(), names.begin(), names.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // This entry is put first and any inherited JAVA_TOOL_OPTIONS is skipped, so the child sees
    // exactly one.
    std::vector<std::string> env_text = {"JAVA_TOOL_OPTIONS=-Dlha.encoding=MS932"};
    for (char** e = environ; *e; ++e) {
        if (std::string_view(*e).starts_with("JAVA_TOOL_OPTIONS=")) continue;
        env_text.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // jlha runs inside the folder, so the relative member names in `args` resolve there, and its
    // standard error goes to /dev/null.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "jlha", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Success means the spawn worked, the wait returned this child, and the child exited normally
    // with status 0.
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The archive and its folder, made once for all benchmarks.
struct Archive {
    fs::path folder;
    fs::path file;
    std::uint64_t bytes = 0;
    bool ok = false;

    Archive() {
        std::string pattern = (fs::temp_directory_path() / "pelko-bench-lzh-XXXXXX").string();
        // On failure `folder` stays empty and `ok` stays false, so both benchmarks skip and the
        // destructor removes nothing.
        if (!::mkdtemp(pattern.data())) return;
        folder = pattern;
        struct Kind {
            const char* name;
            std::size_t length;
            std::size_t count;
        };
        // Together these are 8,407,700 bytes of records, from 779 × 400 up to 5166 × 600. Each
        // kind gets its own seed, so their contents differ.
        const Kind kinds[] = {{"kol_den1.kd2", 779, 400},  {"kol_den2.kd2", 743, 3000},
                              {"kol_sei1.kd2", 2756, 300}, {"kol_sei2.kd2", 474, 3000},
                              {"kol_uma.kd2", 5166, 600},  {"kol_kis.kd2", 1729, 300}};
        std::vector<std::string> names;
        std::uint32_t seed = 1;
        for (const Kind& k : kinds) {
            std::string data = make_records(k.length, k.count, seed++);
            std::ofstream(folder / k.name, std::ios::binary) << data;
            // `bytes` counts uncompressed data, and both benchmarks report their throughput
            // against it.
            bytes += data.size();
            names.emplace_back(k.name);
        }
        file = folder / "bench.lzh";
        ok = run_jlha(folder, names);
        // The sources are deleted so that the folder holds only the archive.
        for (const std::string& n : names) fs::remove(folder / n);
    }
    ~Archive() {
        std::error_code ec;
        if (!folder.empty()) fs::remove_all(folder, ec);
    }
};

const Archive& archive() {
    // This is built on the first call, so jlha packs once for every benchmark, and the folder is
    // removed when the program exits.
    static const Archive instance;
    return instance;
}

void BM_DecodeToMemory(benchmark::State& state) {
    const Archive& a = archive();
    if (!a.ok) return state.SkipWithError("jlha could not pack the archive (jlha-utils?)");
    for (auto _ : state) {
        pelko::LzhReader reader(a.file);
        while (reader.next()) {
            std::string data;
            // The reserve uses the member's recorded length, so appending the chunks does not
            // reallocate.
            data.reserve(reader.member().length);
            const pelko::Result<void> read = reader.read([&](std::string_view chunk) {
                data.append(chunk);
                // Returning true asks the reader for the next chunk.
                return true;
            });
            if (!read) return state.SkipWithError("decoding failed");
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(a.file)) / 1e6;
    state.counters["data_MB"] = static_cast<double>(a.bytes) / 1e6;
}
BENCHMARK(BM_DecodeToMemory)->Unit(benchmark::kMillisecond);

void BM_ExtractToFiles(benchmark::State& state) {
    const Archive& a = archive();
    if (!a.ok) return state.SkipWithError("jlha could not pack the archive (jlha-utils?)");
    // The work folder sits inside the archive folder, so the destructor's remove_all also clears
    // what extraction wrote.
    fs::path work = a.folder / "work";
    fs::create_directories(work);
    for (auto _ : state) {
        pelko::LzhExtractReport report = pelko::extract_lzh(a.file, work);
        if (!report.ok()) return state.SkipWithError("extraction failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
}
BENCHMARK(BM_ExtractToFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
