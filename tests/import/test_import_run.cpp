/*
 * Tests run_import with the ImportRunTest fixture standing in for the archiver: its extractor
 * writes the members held in a map into the work folder and logs each archive it is asked for. The
 * tests check that archives are imported in name order with the later one winning, what the
 * progress window shows, and which names are skipped. They also check how failed archives and
 * members are reported, that the work folder is emptied before each archive, and that missing,
 * shared or locked folders are refused. The last two tests pin down is_lzh_name, the rounding of
 * percents and the archive count text.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/host/record_file.h"
#include "import/import_run.h"
#include "import/work_folder_lock.h"
#include "support/import_fixture.h"
#include "support/read_only_folder.h"
#include "wording/import_messages.h"

namespace pelko {
namespace {

using test::Installation;
using Members = std::map<std::string, std::string>;

// Everything the progress window would show, in order.
struct RunProgressLog : ImportProgress {
    // Only the run-level callbacks are overridden, so per-record and per-file progress is not
    // logged here.
    std::vector<std::string> events;
    void phase(std::string_view t) override { events.push_back("Label1=" + std::string(t)); }
    void archive_name(std::string_view t) override { events.push_back("Label2=" + std::string(t)); }
    void archive_count(std::string_view t) override {
        events.push_back("Label3=" + std::string(t));
    }
    void archive_progress(int p) override { events.push_back("Bar2=" + std::to_string(p)); }
    bool shown(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

class ImportRunTest : public ::testing::Test {
protected:
    // An archive in the archive folder; the extractor below gives its members.
    void add_archive(const std::string& name, Members members) {
        Installation::write(m_install.archives() / name, "archive " + name);
        m_archives[name] = std::move(members);
    }
    // Stands in for the archiver: writes the members of the named archive into the folder.
    ImportReport run() {
        return run_import(
            m_install.host(), m_install.folders(), m_progress,
            ArchiveExtraction::in_turn(
                [this](const std::filesystem::path& archive, const std::filesystem::path& work) {
                    // Logged before the lookup, so an unknown name still appears here; an empty
                    // m_extracted shows that the run never reached the extractor.
                    m_extracted.push_back(archive.filename().string());
                    LzhExtractReport report;
                    const auto found = m_archives.find(archive.filename().string());
                    // A name with no members, like a file of garbage, is reported as
                    // not_an_lzh_archive with its path, and nothing is written to the work folder.
                    if (found == m_archives.end()) {
                        report.archive_read =
                            os_error(ErrorCode::not_an_lzh_archive, archive.string(), 0);
                        return report;
                    }
                    for (const auto& [name, bytes] : found->second) {
                        // A member named "!..." fails its CRC and is not kept.
                        if (name.starts_with("!")) {
                            // The failed member still gets an entry, so the run can name it in the
                            // archive's errors.
                            LzhMemberReport& member = report.members.emplace_back();
                            member.name = name;
                            record_member_outcome(member, Error(ErrorCode::member_crc_mismatch));
                            continue;
                        }
                        Installation::write(work / name, bytes);
                        report.members.push_back({name, {}});
                    }
                    return report;
                }));
    }
    std::string store_file(std::string_view folder, std::string_view name) const {
        // "<missing>" makes a missing store file fail the comparison instead of dereferencing an
        // empty optional.
        return read_file(m_install.path(std::string(folder) + std::string(name)))
            .value_or("<missing>");
    }

    Installation m_install;
    RunProgressLog m_progress;
    std::map<std::string, Members> m_archives;
    std::vector<std::string> m_extracted;
};

TEST_F(ImportRunTest, ArchivesAreImportedInNameOrderAndTheLaterVersionWins) {
    const auto old_card = test::race_card("20000730", "08", "01", "OLD");
    const auto new_card = test::race_card("20000730", "08", "01", "NEW");
    // B.lzh is added first; the run still takes A.LZH before it by name, and B's card for the same
    // race replaces A's.
    add_archive("B.lzh", {{"kol_den1.kd2", test::kol_bytes(new_card)}});
    add_archive("A.LZH", {{"kol_den1.kd2", test::kol_bytes(old_card)},
                          {"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    const ImportReport report = run();

    EXPECT_EQ(m_extracted, (std::vector<std::string>{"A.LZH", "B.lzh"}));
    EXPECT_EQ(store_file(m_install.folders().den1_folder, "2000\\200007300801.dat"),
              new_card.bytes());
    ASSERT_EQ(report.archives.size(), 2u);
    EXPECT_TRUE(report.ok());
    // Three records are stored: A's card and jockey, then B's card.
    EXPECT_EQ(report.stored(), 3u);
    EXPECT_EQ(report.archives[0].name, "A.LZH");
    EXPECT_TRUE(report.archives[0].extracted);
    // An extracted archive gets six file reports, one per kol kind, even for kinds it lacks.
    ASSERT_EQ(report.archives[0].files.size(), 6u);
    EXPECT_EQ(report.archives[0].files[5].name, "kol_kis.kd2");
    EXPECT_EQ(report.archives[0].files[5].stored, 1u);
    // B's work folder held B's files only: A's jockey file was deleted before it.
    EXPECT_EQ(report.archives[1].files[5].records, 0u);
    // The one file left is B's kol_den1.kd2: the last archive's members stay in the work folder
    // after the run.
    EXPECT_EQ(m_install.contents(m_install.folders().work_folder).size(), 1u);
    // Archives stay where they are.
    EXPECT_EQ(m_install.contents(m_install.folders().archive_folder).size(), 2u);
    EXPECT_EQ(completion_message(report), "データ組み込み終了");
}

TEST_F(ImportRunTest, ProgressShowsTheArchiveCountAndBar) {
    add_archive("A.LZH", {});
    add_archive("B.lzh", {});
    run();
    // Each archive shows the phase, its name, Bar2, and Label3 from archive_count_text(2, n); then
    // all three labels are blanked and Bar2 is reset to 0. Bar2 shows 0 before the first of two
    // archives and 100 before the second.
    const std::vector<std::string> expected = {
        "Label1=解凍中...", "Label2=A.LZH", "Bar2=0",   "Label3=2ファイル中1ファイル処理中．．．",
        "Label1=",          "Label2=",      "Label3=",  "Bar2=0",
        "Label1=解凍中...", "Label2=B.lzh", "Bar2=100", "Label3=2ファイル中2ファイル処理中．．．",
        "Label1=",          "Label2=",      "Label3=",  "Bar2=0"};
    EXPECT_EQ(m_progress.events, expected);
}

TEST_F(ImportRunTest, OneArchiveLeavesTheArchiveCountAlone) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    run();
    // With a single archive, Label3 only ever shows blank and Bar2 only shows 0.
    for (const auto& event : m_progress.events) {
        if (event.starts_with("Label3=") || event.starts_with("Bar2=")) {
            EXPECT_TRUE(event == "Label3=" || event == "Bar2=0") << event;
        }
    }
}

TEST_F(ImportRunTest, ANameEndingInDotLzhIsSkippedButTheWorkFolderStillEmptied) {
    // "C.Lzh" fails is_lzh_name's exact match, so the archive is listed as neither extracted nor
    // failed and its name is never shown; the stale jockey in the work folder is still deleted and
    // never filed.
    add_archive("C.Lzh", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    m_install.write_work("kol_kis.kd2", test::kol_bytes(test::jockey("09999")));
    const ImportReport report = run();
    EXPECT_TRUE(m_extracted.empty());
    ASSERT_EQ(report.archives.size(), 1u);
    EXPECT_FALSE(report.archives[0].extracted);
    EXPECT_FALSE(report.archives[0].failed());
    EXPECT_TRUE(m_install.contents(m_install.folders().work_folder).empty());
    EXPECT_TRUE(m_install.contents(m_install.folders().kis_folder).empty());
    EXPECT_FALSE(m_progress.shown("Label2=C.Lzh"));
}

TEST_F(ImportRunTest, AJockeyOnlyArchiveWritesJockeysAndNoEmptyKolFiles) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    const ImportReport report = run();
    EXPECT_EQ(m_install.contents(m_install.folders().kis_folder).size(), 1u);
    for (const char* folder : {"den1", "den2", "sei1", "sei2", "uma"}) {
        // These are the installation paths of the other five store folders; none may get a file
        // for a kind the archive lacks.
        EXPECT_TRUE(m_install.contents(std::string("C:\\Pelko\\data\\kol_") + folder).empty());
    }
    EXPECT_EQ(m_install.contents(m_install.folders().work_folder),
              (std::map<std::string, std::string>{
                  {"kol_kis.kd2", std::string(test::jockey("01088").bytes())}}));
    EXPECT_EQ(report.stored(), 1u);
}

TEST_F(ImportRunTest, AFailedArchiveIsReportedAndTheRunGoesOn) {
    // A.LZH is not in m_archives, so the fake extractor reports it as not an LZH archive.
    Installation::write(m_install.archives() / "A.LZH", "garbage");  // no members known
    add_archive("B.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    // A stale work file from before the run; emptying the work folder before A removes it even
    // though A then fails.
    m_install.write_work("kol_den2.kd2", test::kol_bytes(test::runner_entry("20000105", "1")));
    const ImportReport report = run();
    ASSERT_EQ(report.archives.size(), 2u);
    EXPECT_FALSE(report.archives[0].extracted);
    ASSERT_EQ(report.archives[0].errors.size(), 1u);
    EXPECT_EQ(report.archives[0].errors[0].code, ErrorCode::not_an_lzh_archive);
    EXPECT_TRUE(report.archives[0].files.empty());
    EXPECT_EQ(report.archives[1].files[5].stored, 1u);
    EXPECT_EQ(report.failed_archives(), 1u);
    EXPECT_FALSE(report.ok());
    // The stale work file of before the run was not imported with A.
    EXPECT_TRUE(m_install.contents(m_install.folders().den2_folder).empty());
    const std::string message = completion_message(report);
    EXPECT_TRUE(message.starts_with("データ組み込み終了")) << message;
    // Each archive error makes one line of the message: the archive name, "：", the error text with
    // the archive's path, then a newline.
    EXPECT_NE(message.find("A.LZH：LZHアーカイブではありません：" +
                           (m_install.archives() / "A.LZH").string() + "\n"),
              std::string::npos)
        << message;
}

TEST_F(ImportRunTest, AFailedMemberFailsItsArchiveAndTheOtherMembersAreImported) {
    // The "!" member fails its CRC; the archive still counts as extracted but also as failed, and
    // its jockey is stored.
    add_archive("A.LZH",
                {{"!kol_den2.kd2", "x"}, {"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    const ImportReport report = run();
    ASSERT_EQ(report.archives.size(), 1u);
    EXPECT_TRUE(report.archives[0].extracted);
    ASSERT_EQ(report.archives[0].errors.size(), 1u);
    EXPECT_EQ(report.archives[0].errors[0].code, ErrorCode::member_crc_mismatch);
    EXPECT_EQ(report.archives[0].errors[0].field, "!kol_den2.kd2");
    EXPECT_NE(completion_message(report).find(
                  "A.LZH：!kol_den2.kd2 のデータが壊れています（CRCが合いません）\n"),
              std::string::npos)
        << completion_message(report);
    EXPECT_EQ(report.stored(), 1u);
    EXPECT_EQ(report.failed_archives(), 1u);
}

TEST_F(ImportRunTest, AWorkFolderThatCannotBeEmptiedStopsItsArchive) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    m_install.write_work("kol_kis.kd2", test::kol_bytes(test::jockey("09999")));
    // The stale jockey cannot be deleted from the read-only work folder, so A is stopped before
    // extraction and nothing is extracted or filed.
    test::ReadOnlyFolder read_only(m_install.work());
    ASSERT_EQ(read_only.error(), "");
    const ImportReport report = run();
    read_only.restore();
    ASSERT_EQ(report.archives.size(), 1u);
    ASSERT_EQ(report.archives[0].errors.size(), 1u);
    EXPECT_EQ(report.archives[0].errors[0].code, ErrorCode::work_folder_not_emptied);
    EXPECT_TRUE(m_extracted.empty());
    EXPECT_TRUE(m_install.contents(m_install.folders().kis_folder).empty());
}

TEST_F(ImportRunTest, RejectedRecordsAreNamedInTheCompletionMessage) {
    // "../x" as a jockey code would name a path outside the store; the record is rejected, which
    // makes the report not ok without failing the archive.
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("../x"))}});
    const ImportReport report = run();
    EXPECT_EQ(report.rejected(), 1u);
    EXPECT_EQ(report.failed_archives(), 0u);
    EXPECT_FALSE(report.ok());
    EXPECT_NE(completion_message(report).find("A.LZH kol_kis.kd2 レコード1：jockey_code"),
              std::string::npos)
        << completion_message(report);
}

TEST_F(ImportRunTest, ImportingTwiceLeavesTheStoreUnchangedAndWritesNothing) {
    add_archive("A.LZH",
                {{"kol_den1.kd2", test::kol_bytes(test::race_card("20000105", "05", "11"))},
                 {"kol_uma.kd2", test::kol_bytes(test::horse("1234567"))},
                 {"kol_sei2.kd2", test::kol_bytes(test::runner_result("20000105", "1234567"))}});
    // The first run writes the card, the horse and the run result. The second finds each file
    // already holding its record, counts it as stored and writes none, so the store's bytes,
    // inodes and times stay the same.
    ASSERT_EQ(run().written(), 3u);
    const auto store = [&] {
        auto all = m_install.snapshot();
        std::erase_if(all,
                      [](const auto& e) { return e.first.find("/data/") == std::string::npos; });
        return all;
    };
    const auto before = store();
    const ImportReport again = run();
    EXPECT_EQ(again.written(), 0u);
    EXPECT_EQ(again.stored(), 3u);
    EXPECT_EQ(store(), before);
}

TEST_F(ImportRunTest, MissingFoldersAreReportedAndNothingIsWritten) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    const auto before = m_install.snapshot();
    // Each of the two folders in turn is pointed at a path that does not exist. The run must
    // refuse with one run-level error, import no archive and name the path in its message. The
    // folders are restored before the next case, and the final snapshot shows that neither run
    // wrote anything.
    for (auto folder : {&ImportPaths::archive_folder, &ImportPaths::work_folder}) {
        ImportPaths saved = m_install.folders();
        m_install.folders().*folder = "C:\\Pelko\\Missing\\";
        const ImportReport report = run();
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].code, folder == &ImportPaths::archive_folder
                                             ? ErrorCode::archive_folder_missing
                                             : ErrorCode::work_folder_missing);
        EXPECT_NE(report.errors[0].path.find("Missing"), std::string::npos);
        EXPECT_TRUE(report.archives.empty());
        EXPECT_FALSE(report.ok());
        EXPECT_NE(completion_message(report).find("Missing"), std::string::npos);
        m_install.folders() = saved;
    }
    EXPECT_EQ(m_install.snapshot(), before);
}

TEST_F(ImportRunTest, TheSameFolderForArchivesAndWorkIsRefused) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    // The work and archive folders are set to one path; the run refuses this, and the archive is
    // still there afterwards.
    m_install.folders().work_folder = m_install.folders().archive_folder;
    const ImportReport report = run();
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_EQ(report.errors[0].code, ErrorCode::same_archive_and_work_folder);
    EXPECT_TRUE(std::filesystem::exists(m_install.archives() / "A.LZH"));
}

TEST_F(ImportRunTest, ASecondImportIsRefusedWhileTheWorkFolderIsLocked) {
    add_archive("A.LZH", {{"kol_kis.kd2", test::kol_bytes(test::jockey("01088"))}});
    {
        // The lock is held only inside this block: while it lasts, the run is refused before any
        // extraction, and after the block the same run succeeds.
        const auto other = WorkFolderLock::take(m_install.work());  // another run holds it
        ASSERT_TRUE(other.ok());
        const ImportReport report = run();
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_EQ(report.errors[0].code, ErrorCode::work_folder_in_use);
        EXPECT_TRUE(m_extracted.empty());
    }
    EXPECT_TRUE(run().ok());
}

TEST(ImportRun, LzhNamesArePickedExactly) {
    // Only the exact suffixes ".LZH" and ".lzh" pass, even with nothing before them; mixed case, a
    // trailing space or another extension does not.
    const std::pair<const char*, bool> cases[] = {
        {"A.LZH", true}, {"b.lzh", true}, {"C.Lzh", false},  {"D.lzH", false},
        {".lzh", true},  {"lzh", false},  {"E.LZH ", false}, {"F.lha", false}};
    for (const auto& [name, lzh] : cases) EXPECT_EQ(is_lzh_name(name), lzh) << name;
}

TEST(ImportRun, PercentsRoundHalfAwayFromZero) {
    // Each case is n, count and the expected percent: 1/8 = 12.5 rounds up to 13, 1/200 = 0.5
    // rounds to 1, 2/3 = 66.7 rounds to 67, and 0/0 gives 0.
    const std::tuple<std::size_t, std::size_t, int> cases[] = {
        {1, 8, 13}, {1, 3, 33}, {2, 3, 67}, {0, 1, 0}, {1, 200, 1}, {3, 3, 100}, {0, 0, 0}};
    for (const auto& [n, count, percent] : cases) {
        EXPECT_EQ(percent_of(n, count), percent) << n << "/" << count;
    }
    // archive_count_text takes the total first, then the number of the archive being processed.
    EXPECT_EQ(archive_count_text(5, 3), "5ファイル中3ファイル処理中．．．");
}

}  // namespace
}  // namespace pelko
