/*
 * Exercises StoreWriter::store, which replaces the record at the start of a store file, keeping
 * the bytes after it, and reports whether the file changed. After hold_rewrites, replacements of
 * existing files are kept in memory within a byte budget and reach disk on flush or sync. New
 * files and replacements over the budget are written at once. take_failures reports each failed
 * held replacement with the origin of every record merged into it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "common/host/record_file.h"
#include "import/store_writer.h"
#include "support/import_fixture.h"
#include "support/read_only_folder.h"

namespace pelko {
namespace {

using test::Installation;

class StoreWriterTest : public ::testing::Test {
protected:
    // What happened to the record; nothing when it failed.
    std::optional<StoreWriter::Stored> store(StoreWriter& writer, const KolKis& jockey,
                                             RecordOrigin origin = {}) {
        const Result<StoreWriter::Stored> stored = writer.store(
            m_install.folders().kis_folder, store_name(jockey), jockey.bytes(), origin);
        if (!stored) return std::nullopt;
        return *stored;
    }
    std::filesystem::path file(std::string_view code) const {
        // The folder string ends in its separator, so the code is joined on directly.
        return m_install.path(m_install.folders().kis_folder + std::string(code) + ".dat");
    }
    std::string on_disk(std::string_view code) const {
        // A file that cannot be read shows as "<missing>", which no record's bytes equal.
        return read_file(file(code)).value_or("<missing>");
    }

    Installation m_install;
    // Three versions of one jockey's record, so all three go to the same file, 01088.dat.
    const KolKis m_v0 = test::jockey("01088", "00000");
    const KolKis m_v1 = test::jockey("01088", "00001");
    const KolKis m_v2 = test::jockey("01088", "00002");
};

TEST_F(StoreWriterTest, HeldReplacementsReachTheStoreWhenFlushedTheLatestWinning) {
    Installation::write(file("01088"), std::string(m_v0.bytes()) + "TAIL");
    StoreWriter writer(m_install.host());
    writer.hold_rewrites(1 << 20);
    EXPECT_EQ(store(writer, m_v1), StoreWriter::Stored::written);
    EXPECT_EQ(store(writer, m_v2), StoreWriter::Stored::written);
    // Storing v2 again is compared with the held v2, not with the disk, so it is unchanged.
    EXPECT_EQ(store(writer, m_v2), StoreWriter::Stored::unchanged);
    // A new file is never held back.
    EXPECT_EQ(store(writer, test::jockey("01089")), StoreWriter::Stored::written);
    EXPECT_EQ(on_disk("01089"), test::jockey("01089").bytes());
    // The held replacements have not touched the disk yet.
    EXPECT_EQ(on_disk("01088"), std::string(m_v0.bytes()) + "TAIL");

    writer.flush();
    EXPECT_EQ(on_disk("01088"), std::string(m_v2.bytes()) + "TAIL");
    EXPECT_TRUE(writer.take_failures().empty());
}

TEST_F(StoreWriterTest, ReplacementsEndingWhereTheFileBeganWriteNothing) {
    Installation::write(file("01088"), std::string(m_v2.bytes()));
    const auto before = m_install.snapshot();
    {
        StoreWriter writer(m_install.host());
        writer.hold_rewrites(1 << 20);
        EXPECT_EQ(store(writer, m_v1), StoreWriter::Stored::written);
        EXPECT_EQ(store(writer, m_v2), StoreWriter::Stored::written);
        EXPECT_TRUE(writer.sync().empty());
    }
    EXPECT_EQ(m_install.snapshot(), before);  // bytes, inode and times
}

TEST_F(StoreWriterTest, ReplacementsOverTheBudgetAreWrittenAtOnce) {
    Installation::write(file("01088"), std::string(m_v0.bytes()));
    StoreWriter writer(m_install.host());
    // Half a record is too small to hold v1, so it goes to disk at once.
    writer.hold_rewrites(KolKis::kLength / 2);
    EXPECT_EQ(store(writer, m_v1), StoreWriter::Stored::written);
    EXPECT_EQ(on_disk("01088"), m_v1.bytes());
}

TEST_F(StoreWriterTest, AFileThatCannotBeReadIsLeftAloneAndSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads through permission bits";
    const std::string before = std::string(m_v0.bytes()) + "TAIL";
    Installation::write(file("01088"), before);
    std::filesystem::permissions(file("01088"), std::filesystem::perms::none);
    StoreWriter writer(m_install.host());
    const Result<StoreWriter::Stored> stored = writer.store(
        m_install.folders().kis_folder, store_name(m_v1), m_v1.bytes(), RecordOrigin{});
    // Permissions are restored before any assertion, so a failed ASSERT cannot leave an unreadable
    // file for the temporary folder's cleanup.
    std::filesystem::permissions(file("01088"), std::filesystem::perms::owner_all);
    ASSERT_FALSE(stored);
    EXPECT_EQ(stored.error().code, ErrorCode::cannot_read);
    EXPECT_EQ(stored.error().os_error, EACCES);
    EXPECT_EQ(on_disk("01088"), before);
}

TEST_F(StoreWriterTest, AHeldReplacementThatFailsNamesEveryRecordMergedIntoIt) {
    Installation::write(file("01088"), std::string(m_v0.bytes()));
    // The read-only folder still lets the file be read, but the held replacement's write fails
    // when flushed.
    test::ReadOnlyFolder read_only(m_install.path(m_install.folders().kis_folder));
    ASSERT_EQ(read_only.error(), "");
    StoreWriter writer(m_install.host());
    writer.hold_rewrites(1 << 20);
    EXPECT_EQ(store(writer, m_v1, {0, 5, 1}), StoreWriter::Stored::written);
    // The second record matches the held bytes, so it is unchanged, yet it is still listed in the
    // failure with written false.
    EXPECT_EQ(store(writer, m_v1, {3, 5, 7}), StoreWriter::Stored::unchanged);
    writer.flush();
    read_only.restore();

    const std::vector<RewriteFailure> failures = writer.take_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].error.path.find("kol_kis"), std::string::npos) << failures[0].error.path;
    ASSERT_EQ(failures[0].records.size(), 2u);
    EXPECT_EQ(failures[0].records[0].origin.archive, 0u);
    EXPECT_TRUE(failures[0].records[0].written);
    EXPECT_EQ(failures[0].records[1].origin.archive, 3u);
    EXPECT_EQ(failures[0].records[1].origin.record, 7u);
    EXPECT_FALSE(failures[0].records[1].written);
    EXPECT_EQ(on_disk("01088"), m_v0.bytes());
}

// A run killed between creating a temporary and renaming it leaves the temporary behind; the
// next run that opens the folder deletes it, and nothing that may be another's.
TEST_F(StoreWriterTest, TemporariesOfProcessesThatEndedGoWhenTheFolderIsOpened) {
    // A child that exits at once gives a process id known to have ended; reaping it means no
    // zombie still holds that id.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = ".01088.dat.tmp" + std::to_string(ended) + "_7";
    // Kept: the temporary of a live process, names without the pid-and-counter suffix or with a
    // non-numeric one, one with no file name before .tmp, and an unhidden name.
    const std::vector<std::string> kept = {
        ".01088.dat.tmp" + std::to_string(::getppid()) + "_7",  // a live process's
        ".notes.tmp", ".x.tmp12_ab", ".tmp" + std::to_string(ended) + "_7",
        "01089.dat.tmp" + std::to_string(ended) + "_7"};  // not hidden: not ours
    const auto folder = m_install.path(m_install.folders().kis_folder);
    for (const auto& name : kept) Installation::write(folder / name, "x");
    Installation::write(folder / dead, "half a rec");

    StoreWriter writer(m_install.host());
    EXPECT_EQ(store(writer, m_v0), StoreWriter::Stored::written);
    EXPECT_FALSE(std::filesystem::exists(folder / dead));
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
}

// Files go where the host layer puts the store folder and the name joined, however odd the
// folder: without its final "\", or a host path.
TEST_F(StoreWriterTest, FilesLandWhereTheirJoinedPathPointsWhateverTheFolder) {
    const std::string kis = m_install.folders().kis_folder;
    const std::string host_folder = m_install.path(kis).string() + "/";
    for (const std::string& folder : {kis, kis.substr(0, kis.size() - 1), host_folder}) {
        StoreWriter writer(m_install.host());
        const KolDen2 entry = test::runner_entry("20000105", "1234567");
        const StoreName name = store_name(entry);
        ASSERT_EQ(
            writer.store(folder, name, entry.bytes()).value_or(StoreWriter::Stored::unchanged),
            StoreWriter::Stored::written)
            << folder;
        EXPECT_EQ(read_file(m_install.host().to_host(folder + name.file)),
                  std::string(entry.bytes()))
            << folder;
    }
}

// A folder the run made holds only what the run wrote there: a second record for one of its
// files is still compared with it, and replaces it keeping its tail.
TEST_F(StoreWriterTest, ASecondRecordForAFileOfANewFolderIsComparedAndReplaced) {
    const std::string den2 = m_install.folders().den2_folder;
    StoreWriter writer(m_install.host());
    const KolDen2 first = test::runner_entry("20000105", "1234567");
    const StoreName name = store_name(first);
    std::string second(first.bytes());
    // Flipping the last byte between 'x' and 'y' always makes second differ from first.
    second.back() = second.back() == 'x' ? 'y' : 'x';
    const auto write = [&](std::string_view bytes) {
        return writer.store(den2, name, bytes).value_or(StoreWriter::Stored::unchanged);
    };
    EXPECT_EQ(write(first.bytes()), StoreWriter::Stored::written);
    // The identical store is compared with the file this writer itself created in the new folder.
    EXPECT_EQ(write(first.bytes()), StoreWriter::Stored::unchanged);
    EXPECT_EQ(write(second), StoreWriter::Stored::written);
    EXPECT_EQ(read_file(m_install.host().to_host(den2 + name.file)), second);
    EXPECT_GE(writer.folders_made(), 1u);
}

}  // namespace
}  // namespace pelko
