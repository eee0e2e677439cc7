// A disk that fills up during an import: from one point of the run on, the file size limit
// lets no file grow past a few bytes, so every later write stops half-way (EFBIG), as on a
// full disk. The run says so, every store file stays whole (its old record or a new one,
// never part of one), no temporary is left, and a run with room again completes the store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>

#include "sample_import.h"

namespace pelko {
namespace {

using test::SampleImport;

constexpr std::size_t kDiskFullDays = 3;
// Shorter than any record: a write of one stops part of the way through it.
constexpr rlim_t kRoomLeft = 200;

enum class Event { extracting, kol_file };

struct DiskFull {
    const char* when;
    Event event;
    int nth;  // the disk is full from this event of the run on
};

// Named by when the disk fills, so the test's name stays the same from build to build.
void PrintTo(const DiskFull& fault, std::ostream* out) { *out << fault.when; }

// Counts the run's events and fills the disk at the chosen one.
class FillingProgress : public ImportProgress {
public:
    explicit FillingProgress(const DiskFull& fault) : m_fault(fault) {}
    void phase(std::string_view label) override {
        if (label == kExtractingText) count(Event::extracting);
    }
    void kol_file(std::string_view) override { count(Event::kol_file); }

private:
    void count(Event event) {
        if (event != m_fault.event || ++m_seen != m_fault.nth) return;
        const rlimit limit{kRoomLeft, kRoomLeft};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    DiskFull m_fault;
    int m_seen = 0;
};

struct FaultyRun {
    std::string message;  // the completion message (Pelko)
    std::string english;  // the errors as pelko-cli words them
    bool ok = true;       // the run said everything was stored
};

// Runs the import in a child process with the fault.
FaultyRun run_with_full_disk(const SampleImport& install, const DiskFull& fault) {
    int out[2];
    if (::pipe(out) != 0) return {"pipe failed", {}, true};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing
        FillingProgress progress(fault);
        const ImportReport report = install.run(progress);
        const std::string texts = completion_message(report) + '\0' + test::english_errors(report);
        (void)!::write(out[1], texts.data(), texts.size());
        ::_exit(report.ok() ? 0 : 1);
    }
    ::close(out[1]);
    std::string message;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::size_t split = std::min(message.find('\0'), message.size());
    FaultyRun run{message.substr(0, split), message.substr(std::min(split + 1, message.size())),
                  ok};
    if (!WIFEXITED(status))
        run.message += "\n(the child did not exit: status " + std::to_string(status) + ")";
    return run;
}

class DiskFullTest : public ::testing::TestWithParam<DiskFull> {};

TEST_P(DiskFullTest, TheRunSaysSoKeepsEveryFileWholeAndASecondRunCompletesTheStore) {
    SampleImport install(1);
    ASSERT_TRUE(install.run().ok());
    const test::FileBytes before = install.store();
    install.add_days(kDiskFullDays);

    const FaultyRun run = run_with_full_disk(install, GetParam());
    EXPECT_FALSE(run.ok);
    // The file size limit stands in for a full disk.
    EXPECT_NE(run.message.find("ファイルが大きすぎます"), std::string::npos) << run.message;
    EXPECT_EQ(run.message.find(std::strerror(EFBIG)), std::string::npos) << run.message;
    EXPECT_NE(run.english.find(std::strerror(EFBIG)), std::string::npos) << run.english;
    EXPECT_EQ(install.hidden_files(), std::vector<std::string>{});
    const test::FileBytes after = install.store();
    for (const auto& [path, bytes] : before) {
        EXPECT_TRUE(after.contains(path)) << path << " was lost";
    }
    std::size_t torn = 0;
    for (const auto& [path, bytes] : after) {
        const std::string folder = path.substr(0, path.find('/'));
        if (!SampleImport::records_by_folder().at(folder).contains(bytes)) {
            ++torn;
            ADD_FAILURE() << path << " holds no whole record (" << bytes.size() << " bytes)";
        }
    }
    EXPECT_NE(test::differences(after, SampleImport::clean_store(kDiskFullDays)),
              std::vector<std::string>{})
        << "the fault came too late to stop any write";

    const ImportReport again = install.run();
    EXPECT_TRUE(again.ok()) << completion_message(again);
    EXPECT_EQ(test::differences(install.store(), SampleImport::clean_store(kDiskFullDays)),
              std::vector<std::string>{});
    EXPECT_EQ(install.hidden_files(), std::vector<std::string>{});
    std::cout << "[ faults   ] disk full " << GetParam().when << ": " << after.size()
              << " store files, " << torn << " torn\n";
}

INSTANTIATE_TEST_SUITE_P(
    DiskFull, DiskFullTest,
    ::testing::Values(
        DiskFull{"while the second archive is extracted", Event::extracting, 2},
        // Files of a day: race cards, horses, then runner entries.
        DiskFull{"while the second day's runner entries are stored", Event::kol_file, 6 + 3},
        // Replaced jockey files are held back and written at the end.
        DiskFull{"before the replaced jockey files are written", Event::kol_file, 3 * 6}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace pelko
