/*
 * Tests the helpers for files of fixed-length records and for whole files: counting and reading
 * 1-based records, rewriting one record in place, writing a whole file atomically, creating a file
 * only when its name is free, and reading without moving the access time. Errors carry a code, the
 * errno and the path or record number. Each failure case also checks that existing files and
 * folders are left as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "common/host/record_file.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode writes the bytes unchanged.
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(RecordFile, CountsRecordsRoundingHalfToEven) {
    test::TempDir dir;
    const auto file = dir / "f";
    struct Case {
        std::size_t length;
        std::uint64_t count;
    } cases[] = {{0, 0}, {4, 0}, {5, 0}, {6, 1}, {10, 1}, {15, 2}, {25, 2}, {35, 4}, {36, 4}};
    for (const auto& c : cases) {
        write_bytes(file, std::string(c.length, 'x'));
        EXPECT_EQ(record_count(file, 10), c.count) << c.length << " bytes";
    }
    // A missing file counts as 0 records and is not created by the call.
    EXPECT_EQ(record_count(dir / "missing", 10), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(RecordFile, ReadsRecordsPaddingAShortOneAndNeverCreatesAFile) {
    test::TempDir dir;
    const auto file = dir / "f";
    write_bytes(file, "abcdefgh");
    EXPECT_EQ(read_record(file, 5, 1), "abcde");
    // Records are numbered from 1, and the last one, only 3 bytes long, is padded with spaces to
    // 5.
    EXPECT_EQ(read_record(file, 5, 2), "fgh  ");
    // Record 3 would start past the end of the file, so the call fails with no_such_record and
    // reports the record number.
    const Result<std::string> beyond = read_record(file, 5, 3);
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.error().code, ErrorCode::no_such_record);
    EXPECT_EQ(beyond.error().record, 3u);
    const Result<std::string> missing = read_record(dir / "missing", 5, 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ErrorCode::cannot_read);
    EXPECT_EQ(missing.error().os_error, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(RecordFile, WritesARecordKeepingTheRestOfTheFile) {
    test::TempDir dir;
    const auto file = dir / "f";
    write_bytes(file, "1111122222333");
    // Record 2 covers bytes 5 to 9, and the short tail "333" after it is kept.
    ASSERT_TRUE(write_record(file, 5, 2, "xxxxx").ok());
    EXPECT_EQ(read_file(file), "11111xxxxx333");
    // Writing to a missing file creates it.
    ASSERT_TRUE(write_record(dir / "new", 5, 1, "abcde").ok());
    EXPECT_EQ(read_file(dir / "new"), "abcde");
    // Text longer than the record size is refused, and the file keeps its old bytes.
    const Result<void> too_long = write_record(file, 5, 1, "toolong");
    ASSERT_FALSE(too_long.ok());
    EXPECT_EQ(too_long.error().code, ErrorCode::bad_record_length);
    EXPECT_EQ(read_file(file), "11111xxxxx333");
}

TEST(RecordFile, AFileThatCannotBeReadIsNotRewrittenAndSaysWhy) {
    // The test is skipped as root, since root reads the file despite its permission bits.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads through permission bits";
    test::TempDir dir;
    const auto file = dir / "f";
    write_bytes(file, "1111122222");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const Result<void> written = write_record(file, 5, 1, "xxxxx");
    // Permissions are restored before the assertions, so the temporary folder can still be removed
    // if an assertion fails.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().code, ErrorCode::cannot_read);
    EXPECT_EQ(written.error().os_error, EACCES);
    EXPECT_EQ(read_file(file), "1111122222");

    const Result<std::string> missing = read_file(dir / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().os_error, ENOENT);
}

TEST(RecordFile, AFailedAtomicWriteLeavesWhatWasThereAndNoTemporary) {
    test::TempDir dir;
    // A folder where the file should go makes the final rename fail, even for root.
    std::filesystem::create_directories(dir / "taken" / "inner");
    const Result<void> taken = write_file_atomically(dir / "taken", "new");
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().code, ErrorCode::cannot_replace);
    EXPECT_EQ(taken.error().path, (dir / "taken").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    // Only "taken" remains in the folder, which shows that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    // A missing folder fails at once.
    const Result<void> missing = write_file_atomically(dir / "missing" / "f", "new");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::cannot_create);
    EXPECT_EQ(missing.error().os_error, ENOENT);
}

TEST(RecordFile, CreatesANewFileButNeverReplacesOne) {
    test::TempDir dir;
    TempNames temps;
    // AT_FDCWD is the standard value for the current working directory.
    const int folder = AT_FDCWD;
    // create_file_at yields true when it created the file and false when the name was already
    // taken.
    EXPECT_EQ(create_file_at(folder, dir.path(), "new", "abc", temps).value_or(false), true);
    EXPECT_EQ(read_file(dir / "new"), "abc");
    // A file or a folder of that name stays as it was, and no temporary is left.
    EXPECT_EQ(create_file_at(folder, dir.path(), "new", "xyz", temps).value_or(true), false);
    EXPECT_EQ(read_file(dir / "new"), "abc");
    std::filesystem::create_directories(dir / "taken" / "inner");
    EXPECT_EQ(create_file_at(folder, dir.path(), "taken", "xyz", temps).value_or(true), false);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    // Only "new" and "taken" remain in the folder, which shows that no temporary was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    const Result<bool> missing = create_file_at(folder, dir / "missing", "f", "abc", temps);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, ErrorCode::cannot_create);
}

TEST(RecordFile, ReadingAnOwnFileLeavesItsAccessTime) {
    test::TempDir dir;
    write_bytes(dir / "f", "abcde");
    // An access time before the change time is one a plain read would bring up to date.
    const timespec times[2] = {{1000000000, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "f").c_str(), times, 0), 0);
    std::string bytes;
    // The bytes are read into the given string, and the Result reports only success or failure.
    ASSERT_TRUE(read_own_file_at(AT_FDCWD, (dir / "f").string(), bytes));
    EXPECT_EQ(bytes, "abcde");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    // The access time still holds the value set above.
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    // A missing file is told from an unreadable one by its errno.
    const Result<void> missing = read_own_file_at(AT_FDCWD, (dir / "missing").string(), bytes);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              os_error(ErrorCode::cannot_read, (dir / "missing").string(), ENOENT));
}

}  // namespace
}  // namespace pelko
