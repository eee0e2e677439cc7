/*
 * Runs extract_lzh on fixture archives and on files built in the test, then checks the archive
 * outcome, each member's outcome and the exact tree of files left. Each test gets a fresh
 * temporary folder with a work folder inside, and tree lists the whole temporary folder, so a file
 * that escapes the work folder through its stored name or a link shows as an extra entry. refused
 * and code condense member outcomes for the checks on flattened and refused names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "import/import_test_data.h"
#include "import/lzh_extract.h"
#include "support/temp_dir.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

using test::kLzhData;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every entry below `root`, links not followed; folders end in '/'.
std::set<std::string> tree(const fs::path& root) {
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string name = fs::relative(entry.path(), root).string();
        // recursive_directory_iterator does not follow links by default, and a link to a folder
        // gets no '/', so it stays distinct from a real folder.
        entries.insert(entry.is_directory() && !entry.is_symlink() ? name + "/" : name);
    }
    return entries;
}

// A work folder inside a fresh temporary folder, so that anything written beside it shows.
class LzhExtractTest : public ::testing::Test {
protected:
    // extract_lzh reports a missing work folder and does not create it, so each test needs the
    // folder made first.
    void SetUp() override { fs::create_directory(m_work); }
    LzhExtractReport extract(const std::string& archive) {
        return extract_lzh(kLzhData / archive, m_work);
    }
    // Keyed by stored member name, so members sharing a name would collapse into one entry; the
    // size checks below therefore count distinct names.
    std::map<std::string, Result<void>> outcomes(const LzhExtractReport& report) {
        std::map<std::string, Result<void>> result;
        for (const LzhMemberReport& member : report.members) result[member.name] = member.extracted;
        return result;
    }
    // Not written at all, for its name or its kind, and said so naming the member.
    static bool refused(const std::string& name, const Result<void>& outcome) {
        // Only a failure whose field names this member counts, so an error about another member or
        // about the archive is not taken as this member's refusal.
        if (outcome || outcome.error().field != name) return false;
        switch (outcome.error().code) {
            case ErrorCode::member_not_a_file:
            case ErrorCode::name_not_cp932:
            case ErrorCode::name_not_a_file_name:
            case ErrorCode::name_control_character:
            case ErrorCode::name_forbidden_character:
                return true;
            default:
                return false;
        }
    }
    static ErrorCode code(const Result<void>& outcome) {
        // A success maps to cannot_read, which no check here expects, so an unexpected success
        // fails the comparison instead of calling error() on a successful result.
        return outcome ? ErrorCode::cannot_read : outcome.error().code;
    }

    // m_temp is declared before m_work because members are built in declaration order and m_work's
    // initializer reads m_temp.
    test::TempDir m_temp;
    fs::path m_work = m_temp / "work";
};

class LzhExtractLevelTest : public LzhExtractTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(LzhExtractLevelTest, WritesEveryMemberUnderItsBaseName) {
    LzhExtractReport report = extract(GetParam());
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(report.members.size(), 3u);
    EXPECT_EQ(report.members[0].name, "kol_den1.kd2");
    EXPECT_EQ(report.members[1].name, "表ソ.txt");
    // The stored name holds a separator; the file is written under the part after it, as the tree
    // below shows with ソ.txt.
    EXPECT_EQ(report.members[2].name, "表\\ソ.txt");
    EXPECT_EQ(tree(m_temp.path()), (std::set<std::string>{"work/", "work/kol_den1.kd2",
                                                          "work/表ソ.txt", "work/ソ.txt"}));
    EXPECT_EQ(read_bytes(m_work / "kol_den1.kd2"), read_bytes(kLzhData / "members/kol_den1.kd2"));
    EXPECT_EQ(read_bytes(m_work / "表ソ.txt"), read_bytes(kLzhData / "members/hyou_so.txt"));
    EXPECT_EQ(read_bytes(m_work / "ソ.txt"), read_bytes(kLzhData / "members/so.txt"));
    struct stat st {};
    ASSERT_EQ(::stat((m_work / "kol_den1.kd2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

INSTANTIATE_TEST_SUITE_P(HeaderLevels, LzhExtractLevelTest,
                         ::testing::Values("level0.lzh", "level1.lzh", "level2.lzh"));

TEST_F(LzhExtractTest, HostileLevel0NamesStayInTheWorkFolderOrAreRefused) {
    LzhExtractReport report = extract("hostile_level0.lzh");
    EXPECT_TRUE(report.archive_read);
    EXPECT_FALSE(report.ok());
    auto outcome = outcomes(report);
    // Ten distinct stored names; the one refused as not code page 932 is checked by position at
    // members[9] instead of by name.
    ASSERT_EQ(outcome.size(), 10u);
    // These names lose their folder parts, '..' and leading separators included, and are written
    // under their base names inside the work folder.
    for (const char* written : {"../up0.kd2", "..\\up1.kd2", "/abs.kd2", "sub/kol_den1.kd2"}) {
        EXPECT_TRUE(outcome.at(written)) << written;
    }
    // These fail outright: no base name is left, or the name holds a reserved character or a
    // control byte.
    for (const char* name : {"..", "dir\\", "a:b.kd2", "c|d.kd2",
                             "e\x01"
                             "f.kd2"}) {
        EXPECT_TRUE(refused(name, outcome.at(name))) << name;
    }
    EXPECT_EQ(code(outcome.at("a:b.kd2")), ErrorCode::name_forbidden_character);
    EXPECT_EQ(outcome.at("a:b.kd2").error().detail, ":");
    EXPECT_EQ(code(report.members[9].extracted), ErrorCode::name_not_cp932);
    // Only the four flattened files exist; nothing lies beside or above the work folder.
    EXPECT_EQ(tree(m_temp.path()), (std::set<std::string>{"work/", "work/up0.kd2", "work/up1.kd2",
                                                          "work/abs.kd2", "work/kol_den1.kd2"}));
    EXPECT_EQ(read_bytes(m_work / "up1.kd2"), "member 1\n");
    EXPECT_EQ(read_bytes(m_work / "kol_den1.kd2"), "member 3\n");
}

TEST_F(LzhExtractTest, HostileLevel2FoldersLinksAndNamesAreRefusedOrFlattened) {
    LzhExtractReport report = extract("hostile_level2.lzh");
    EXPECT_TRUE(report.archive_read);
    auto outcome = outcomes(report);
    // The link, the folder entry and '..' are refused, the three path names are flattened, and
    // after.kd2 is still written.
    ASSERT_EQ(outcome.size(), 7u);
    for (const char* written : {"../up2.kd2", "..\\..\\up3.kd2", "\\etc\\abs2.kd2", "after.kd2"}) {
        EXPECT_TRUE(outcome.at(written)) << written;
    }
    for (const char* name : {"..", "newdir\\", "link|/tmp"}) {
        EXPECT_TRUE(refused(name, outcome.at(name))) << name;
    }
    EXPECT_EQ(tree(m_temp.path()), (std::set<std::string>{"work/", "work/up2.kd2", "work/up3.kd2",
                                                          "work/abs2.kd2", "work/after.kd2"}));
    EXPECT_EQ(read_bytes(m_work / "up3.kd2"), "member 1\n");
}

TEST_F(LzhExtractTest, MemberFailingItsCrcLeavesNoFileAndTheOthersAreKept) {
    LzhExtractReport report = extract("crc_error.lzh");
    EXPECT_TRUE(report.archive_read);
    ASSERT_EQ(report.members.size(), 3u);
    // The member that fails its CRC leaves no file, not even a partial one, while the members
    // after it are still written.
    EXPECT_EQ(code(report.members[0].extracted), ErrorCode::member_crc_mismatch);
    EXPECT_TRUE(report.members[1].extracted);
    EXPECT_TRUE(report.members[2].extracted);
    EXPECT_EQ(tree(m_temp.path()),
              (std::set<std::string>{"work/", "work/表ソ.txt", "work/ソ.txt"}));
}

TEST_F(LzhExtractTest, TruncatedArchivesAreReportedAndKeepOnlyWholeMembers) {
    LzhExtractReport cut_data = extract("truncated_data.lzh");
    EXPECT_EQ(code(cut_data.archive_read), ErrorCode::archive_truncated);
    ASSERT_EQ(cut_data.members.size(), 1u);
    EXPECT_EQ(code(cut_data.members[0].extracted), ErrorCode::member_cut_short);
    // Nothing at all is written for a member whose data is cut short.
    EXPECT_EQ(tree(m_temp.path()), (std::set<std::string>{"work/"}));

    LzhExtractReport cut_header = extract("truncated_header.lzh");
    EXPECT_EQ(code(cut_header.archive_read), ErrorCode::archive_damaged);
    ASSERT_EQ(cut_header.members.size(), 1u);
    EXPECT_TRUE(cut_header.members[0].extracted);
    // Both runs share one work folder, so this tree also shows the first run wrote nothing; a
    // header cut after a whole member is damage, and that earlier member is kept.
    EXPECT_EQ(tree(m_temp.path()), (std::set<std::string>{"work/", "work/kol_den1.kd2"}));
}

TEST_F(LzhExtractTest, FilesThatAreNoArchiveAreReportedAndWriteNothing) {
    // A zero-byte file is not an archive, while a file holding one zero byte is an end marker
    // alone, accepted below as an archive without members.
    std::ofstream(m_temp / "empty.lzh").flush();
    std::ofstream(m_temp / "marker_only.lzh", std::ios::binary) << '\0';
    fs::create_directory(m_temp / "folder.lzh");
    // Each kind of non-archive maps to its own code, and the error's path is the archive path
    // exactly as given.
    const std::pair<fs::path, ErrorCode> refused[] = {
        {kLzhData / "not_lzh.lzh", ErrorCode::not_an_lzh_archive},
        {m_temp / "empty.lzh", ErrorCode::not_an_lzh_archive},
        {m_temp / "folder.lzh", ErrorCode::not_a_file},
        {m_temp / "missing.lzh", ErrorCode::archive_unopenable}};
    for (const auto& [archive, expected] : refused) {
        LzhExtractReport report = extract_lzh(archive, m_work);
        ASSERT_FALSE(report.archive_read) << archive;
        EXPECT_EQ(report.archive_read.error().code, expected) << archive;
        EXPECT_EQ(report.archive_read.error().path, archive.string());
        EXPECT_TRUE(report.members.empty()) << archive;
    }
    // A lone end marker is an archive without members.
    EXPECT_TRUE(extract_lzh(m_temp / "marker_only.lzh", m_work).ok());
    // None of the five runs wrote anything into the work folder.
    EXPECT_TRUE(fs::is_empty(m_work));
}

TEST_F(LzhExtractTest, EndMarkerMayBeMissingAndWhatFollowsItIsIgnored) {
    const std::string archive = read_bytes(kLzhData / "level2.lzh");
    ASSERT_EQ(archive.back(), '\0');
    // Dropping the final zero byte and adding bytes after it both leave all three members readable
    // and the report clean.
    for (const std::string& bytes : {archive.substr(0, archive.size() - 1), archive + "garbage"}) {
        std::ofstream(m_temp / "variant.lzh", std::ios::binary) << bytes;
        LzhExtractReport report = extract_lzh(m_temp / "variant.lzh", m_work);
        EXPECT_TRUE(report.ok());
        EXPECT_EQ(report.members.size(), 3u);
    }
    // Bytes where the next header should start are damage, not the end.
    std::ofstream(m_temp / "variant.lzh", std::ios::binary)
        << archive.substr(0, archive.size() - 1) + "garbage";
    EXPECT_EQ(code(extract_lzh(m_temp / "variant.lzh", m_work).archive_read),
              ErrorCode::archive_damaged);
}

TEST_F(LzhExtractTest, MissingWorkFolderIsReportedAndNotCreated) {
    LzhExtractReport report = extract_lzh(kLzhData / "level2.lzh", m_temp / "absent");
    EXPECT_EQ(code(report.archive_read), ErrorCode::work_folder_missing);
    EXPECT_FALSE(fs::exists(m_temp / "absent"));
}

TEST_F(LzhExtractTest, LinkInTheWorkFolderIsReplacedNotFollowed) {
    fs::create_directory(m_temp / "outside");
    std::ofstream(m_temp / "outside/target") << "keep";
    // A link named like a member points outside the work folder, so writing through it would
    // change outside/target.
    fs::create_symlink("../outside/target", m_work / "kol_den1.kd2");
    EXPECT_TRUE(extract("level2.lzh").ok());
    EXPECT_EQ(read_bytes(m_temp / "outside/target"), "keep");
    EXPECT_FALSE(fs::is_symlink(m_work / "kol_den1.kd2"));
    EXPECT_EQ(read_bytes(m_work / "kol_den1.kd2"), read_bytes(kLzhData / "members/kol_den1.kd2"));
}

}  // namespace
}  // namespace pelko
