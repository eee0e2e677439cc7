// A folder of the installation that cannot be written (read-only, for root too): the run
// reports it, changes nothing in that folder, leaves no temporary, and once the folder is
// writable again a run completes the store.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "sample_import.h"
#include "support/read_only_folder.h"

namespace pelko {
namespace {

using test::SampleImport;

constexpr std::size_t kReadOnlyDays = 2;

struct ReadOnlyCase {
    const char* name;
    std::string ImportPaths::*folder;
    std::size_t days_before;  // imported before the folder turns read-only
};

// Named by the folder, so the test's name stays the same from build to build.
void PrintTo(const ReadOnlyCase& param, std::ostream* out) { *out << param.name; }

class ReadOnlyFolderTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyFolderTest, TheRunReportsItAndAWritableRunCompletesTheStore) {
    const ReadOnlyCase& param = GetParam();
    SampleImport install(param.days_before);
    if (param.days_before > 0) {
        ASSERT_TRUE(install.run().ok());
    }
    install.add_days(kReadOnlyDays);
    const std::string& windows_folder = install.install().folders().*param.folder;
    const auto folder_bytes = [&] { return install.install().contents(windows_folder); };
    const test::FileBytes before = folder_bytes();

    test::ReadOnlyFolder read_only(install.install().path(windows_folder));
    ASSERT_EQ(read_only.error(), "");
    const ImportReport report = install.run();
    read_only.restore();

    EXPECT_FALSE(report.ok());
    // Permission bits refuse with EACCES; an immutable folder (for root) with EPERM.
    const std::string message = completion_message(report);
    EXPECT_NE(message.find("アクセスが許可されていません"), std::string::npos) << message;
    for (const int refusal : {EACCES, EPERM}) {
        EXPECT_EQ(message.find(std::strerror(refusal)), std::string::npos) << message;
    }
    const std::string english = test::english_errors(report);
    EXPECT_TRUE(english.find(std::strerror(EACCES)) != std::string::npos ||
                english.find(std::strerror(EPERM)) != std::string::npos)
        << english;
    EXPECT_EQ(folder_bytes(), before);
    EXPECT_EQ(install.hidden_files(), std::vector<std::string>{});

    const ImportReport again = install.run();
    EXPECT_TRUE(again.ok()) << completion_message(again);
    EXPECT_EQ(test::differences(install.store(), SampleImport::clean_store(kReadOnlyDays)),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    ReadOnlyFolder, ReadOnlyFolderTest,
    ::testing::Values(ReadOnlyCase{"WorkFolder", &ImportPaths::work_folder, 0},
                      ReadOnlyCase{"RunnerEntryFolder", &ImportPaths::den2_folder, 0},
                      // Its files exist: the replacements fail, the old files stay.
                      ReadOnlyCase{"JockeyFolder", &ImportPaths::kis_folder, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelko
