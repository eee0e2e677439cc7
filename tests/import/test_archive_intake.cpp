// Archives taken into the archive folder from anywhere: files and folders, the same name
// replaced whole, and every kind of refusal leaving nothing behind while the rest goes in.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "import/archive_intake.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"
#include "wording/import_messages.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Sample archives the tests copy into place; whatever lands in the archive folder is compared with
// these byte for byte.
const fs::path kArchives = fs::path(PELKO_TEST_DATA) / "import";

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream truncates an existing file, so an old archive is replaced by exactly
    // these bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every entry of the folder, hidden ones included, so that a left temporary shows.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted because directory order is unspecified and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh temporary folder holding the archive folder and an outside folder the
// archives come from. m_dir is declared first, so it exists before the two paths are built from
// it.
class ArchiveIntake : public ::testing::Test {
protected:
    ArchiveIntake() {
        fs::create_directories(m_archive_folder);
        fs::create_directories(m_outside);
    }
    fs::path outside(const std::string& name) const { return m_outside / name; }
    fs::path copy_sample(const std::string& sample, const fs::path& to) const {
        fs::create_directories(to.parent_path());
        // copy_file with default options throws when the target exists, so each destination is
        // used only once per test.
        fs::copy_file(kArchives / sample, to);
        return to;
    }

    test::TempDir m_dir;
    fs::path m_archive_folder = m_dir / "Lzh";
    fs::path m_outside = m_dir / "Downloads";
};

TEST(ArchiveHeader, MethodMarkAtOffsetTwo) {
    // The length 7 keeps the NUL byte, where a plain C string would end. The mark is five bytes at
    // offset 2, so any string under 7 bytes is refused.
    EXPECT_TRUE(has_lzh_header(std::string("\x2e\x00-lh5-", 7)));
    EXPECT_TRUE(has_lzh_header("xx-lh0-rest"));
    EXPECT_TRUE(has_lzh_header("xx-lhd-"));
    EXPECT_FALSE(has_lzh_header("xx-lh5"));   // too short
    EXPECT_FALSE(has_lzh_header("-lh5-xx"));  // at offset 0
    EXPECT_FALSE(has_lzh_header("xx-LH5-"));  // case matters
    // The closing dash of the mark is required.
    EXPECT_FALSE(has_lzh_header("xx-lh5x"));
    EXPECT_FALSE(has_lzh_header(""));
}

TEST_F(ArchiveIntake, FilesAndAFolderGoInWholeAndTheSameNameIsReplaced) {
    const fs::path single = copy_sample("ok.lzh", outside("20000108.lzh"));
    const fs::path folder = m_outside / "week";
    copy_sample("bad_record.LZH", folder / "20000109.LZH");
    copy_sample("ok.lzh", folder / "20000115.lzh");
    copy_sample("ok.lzh", folder / "sub" / "20000116.lzh");  // subfolders are not taken
    // Not refused either: the report stays ok, so a non-archive in a given folder is skipped
    // without a refusal.
    write_bytes(folder / "notes.txt", "not an archive, not asked for");
    // An older version of one archive is already waiting: the later one replaces it.
    write_bytes(m_archive_folder / "20000109.LZH", "old");

    // Sources may mix files and folders; the expected taken list is the three archive names in
    // name order.
    const IntakeReport report = take_in_archives({single, folder}, m_archive_folder);

    EXPECT_TRUE(report.ok()) << refusal_lines(report);
    EXPECT_EQ(report.taken,
              (std::vector<std::string>{"20000108.lzh", "20000109.LZH", "20000115.lzh"}));
    EXPECT_EQ(entries(m_archive_folder),
              (std::vector<std::string>{"20000108.lzh", "20000109.LZH", "20000115.lzh"}));
    EXPECT_EQ(read_bytes(m_archive_folder / "20000108.lzh"), read_bytes(kArchives / "ok.lzh"));
    EXPECT_EQ(read_bytes(m_archive_folder / "20000109.LZH"),
              read_bytes(kArchives / "bad_record.LZH"));
    struct stat st {};
    ASSERT_EQ(::stat((m_archive_folder / "20000108.lzh").c_str(), &st), 0);
    // Only the permission bits are compared: 0644, read-write for the owner and read-only for
    // everyone else.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // The sources stay where they were.
    EXPECT_TRUE(fs::exists(single));
}

// An archive is read whole before it takes its place: one cut short, or with a damaged
// member, would fail every later import, and is refused with the folder left as it was.
TEST_F(ArchiveIntake, ABrokenArchiveIsReadWholeAndRefused) {
    const std::string whole = read_bytes(kArchives / "ok.lzh");
    // One copy loses its last 40 bytes, the other has one byte 60 from the end flipped. Both still
    // start with a valid header, so only a full read can tell them apart.
    write_bytes(outside("cut.lzh"), whole.substr(0, whole.size() - 40));
    std::string flipped = whole;
    flipped[flipped.size() - 60] = static_cast<char>(flipped[flipped.size() - 60] ^ 0x55);
    write_bytes(outside("flipped.lzh"), flipped);
    write_bytes(m_archive_folder / "cut.lzh", "an older cut.lzh, kept");

    const IntakeReport report =
        take_in_archives({outside("cut.lzh"), outside("flipped.lzh")}, m_archive_folder);

    EXPECT_TRUE(report.taken.empty());
    ASSERT_EQ(report.refused.size(), 2u) << refusal_lines(report);
    for (const IntakeRefusal& refusal : report.refused) {
        EXPECT_EQ(refusal.reason.path, refusal.name);
        const ErrorCode code = refusal.reason.code;
        // Which check trips first depends on where the damage lands, so any of the read-failure
        // codes is accepted.
        EXPECT_TRUE(code == ErrorCode::archive_truncated || code == ErrorCode::archive_damaged ||
                    code == ErrorCode::member_cut_short || code == ErrorCode::member_too_long ||
                    code == ErrorCode::member_crc_mismatch)
            << refusal.name << ": " << static_cast<int>(code);
    }
    // Nothing else in the folder and the old cut.lzh untouched: a refused archive neither replaces
    // one of the same name nor leaves a temporary.
    EXPECT_EQ(entries(m_archive_folder), std::vector<std::string>{"cut.lzh"});
    EXPECT_EQ(read_bytes(m_archive_folder / "cut.lzh"), "an older cut.lzh, kept");
}

TEST_F(ArchiveIntake, EachRefusalIsNamedAndTheRestOfTheBatchGoesIn) {
    const fs::path good = copy_sample("ok.lzh", outside("good.lzh"));
    write_bytes(outside("text.lzh"), "this is no archive at all");
    write_bytes(outside("short.lzh"), "ab");
    copy_sample("ok.lzh", outside("mixed.Lzh"));  // a name the import does not take
    copy_sample("ok.lzh", outside("archive.zip"));
    copy_sample("ok.lzh", outside(".hidden.lzh"));   // the import would never see it
    copy_sample("ok.lzh", outside("a\\..\\b.lzh"));  // a separator on the Windows side
    fs::create_symlink(outside("gone"), outside("dangling.lzh"));
    // If the intake opened this for reading, the test would hang, as no writer ever opens it.
    ASSERT_EQ(::mkfifo(outside("pipe.lzh").c_str(), 0644), 0);  // refused, never waited on
    const struct {
        fs::path path;
        ErrorCode reason;
    } cases[] = {
        {outside("text.lzh"), ErrorCode::not_an_lzh_archive},
        {outside("short.lzh"), ErrorCode::not_an_lzh_archive},
        {outside("mixed.Lzh"), ErrorCode::not_an_lzh_name},
        {outside("archive.zip"), ErrorCode::not_an_lzh_name},
        {outside(".hidden.lzh"), ErrorCode::name_leaves_archive_folder},
        {outside("a\\..\\b.lzh"), ErrorCode::name_leaves_archive_folder},
        {outside("dangling.lzh"), ErrorCode::cannot_read},
        {outside("missing.lzh"), ErrorCode::cannot_read},
        {outside("pipe.lzh"), ErrorCode::not_a_file},
    };
    // The good archive goes first, so report.refused lines up with cases by index, which checks
    // that refusals keep batch order.
    std::vector<fs::path> batch{good};
    for (const auto& c : cases) batch.push_back(c.path);

    const IntakeReport report = take_in_archives(batch, m_archive_folder);

    EXPECT_EQ(report.taken, std::vector<std::string>{"good.lzh"});
    ASSERT_EQ(report.refused.size(), std::size(cases)) << refusal_lines(report);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(report.refused[i].name, cases[i].path.string());
        EXPECT_EQ(report.refused[i].reason.code, cases[i].reason) << cases[i].path;
        EXPECT_EQ(report.refused[i].reason.path, cases[i].path.string());
    }
    EXPECT_EQ(entries(m_archive_folder), std::vector<std::string>{"good.lzh"});
    const std::string text = outside("text.lzh").string();
    // Each file named once: by its reason where that names it, else before the reason.
    const std::string lines = refusal_lines(report);
    // The not-an-archive reason names the file itself after a full-width colon, and the line ends
    // there.
    EXPECT_NE(lines.find("LZHアーカイブではありません：" + text + "\n"), std::string::npos)
        << lines;
    // find equal to rfind means the path occurs at most once; with the check above, exactly once
    // for text.lzh.
    EXPECT_EQ(lines.find(text), lines.rfind(text)) << lines;
    const std::string dangling = outside("dangling.lzh").string();
    EXPECT_EQ(lines.find(dangling), lines.rfind(dangling)) << lines;
}

TEST_F(ArchiveIntake, AnArchiveFolderThatCannotBeWrittenKeepsItsOldArchive) {
    write_bytes(m_archive_folder / "20000108.lzh", "old");
    const fs::path source = copy_sample("ok.lzh", outside("20000108.lzh"));
    test::ReadOnlyFolder read_only(m_archive_folder);
    ASSERT_EQ(read_only.error(), "");

    const IntakeReport report = take_in_archives({source}, m_archive_folder);
    // Restored before any assertion can return early, so the temporary folder can still be
    // removed.
    read_only.restore();

    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].reason.code, ErrorCode::cannot_create);
    // The refusal names the destination rather than the source, since creating there is what
    // failed.
    EXPECT_EQ(report.refused[0].reason.path, (m_archive_folder / "20000108.lzh").string());
    EXPECT_EQ(entries(m_archive_folder), std::vector<std::string>{"20000108.lzh"});
    EXPECT_EQ(read_bytes(m_archive_folder / "20000108.lzh"), "old");

    // A missing archive folder is reported as a refusal of its own code, with the OS error ENOENT
    // kept.
    const IntakeReport missing_folder = take_in_archives({source}, m_dir / "no such folder");
    ASSERT_EQ(missing_folder.refused.size(), 1u);
    EXPECT_EQ(missing_folder.refused[0].reason.code, ErrorCode::archive_folder_unopenable);
    EXPECT_EQ(missing_folder.refused[0].reason.os_error, ENOENT);
}

TEST_F(ArchiveIntake, AnEmptyBatchOrAFolderWithoutArchivesTakesNothing) {
    fs::create_directories(m_outside / "empty");
    EXPECT_TRUE(take_in_archives({}, m_archive_folder).taken.empty());
    // A folder without archives is no refusal: the report stays ok with nothing taken.
    const IntakeReport report = take_in_archives({m_outside / "empty"}, m_archive_folder);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.taken.empty());
}

}  // namespace
}  // namespace pelko
