/*
 * Tests KolConverter on its own, with kol files written straight into an Installation's work
 * folder instead of extracted. convert_all builds one StoreWriter and one converter per call and
 * calls the converters in the run's order. It takes den1 and uma together first, since horses are
 * dated by the race cards, then den2, sei1, sei2 and kis. The six reports come back in that order,
 * which the tests index from 0 to 5. The tests cover where each kind is filed, how horses get
 * their date, partial and hostile records, repeated and replaced files, and missing, blank,
 * blocked or read-only store folders.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/host/record_file.h"
#include "import/kol_converter.h"
#include "support/import_fixture.h"
#include "support/read_only_folder.h"

namespace pelko {
namespace {

using test::Installation;

// Keeps every record percent and every kol file name the converter reports, in order.
struct ConverterProgressLog : ImportProgress {
    std::vector<int> records;
    std::vector<std::string> files;
    void record_progress(int percent) override { records.push_back(percent); }
    void kol_file(std::string_view name) override { files.emplace_back(name); }
};

class KolConverterTest : public ::testing::Test {
protected:
    // Runs every converter on the work folder, as the run does for one archive.
    std::vector<KolFileReport> convert_all() {
        StoreWriter writer(m_install.host());
        KolConverter converter(m_install.host(), m_install.folders(), writer, m_progress);
        // Horse records are converted together with the race cards, and their reports come back as
        // one pair.
        auto [den1, uma] = converter.convert_den1_and_uma();
        return {den1,
                uma,
                converter.convert_den2(),
                converter.convert_sei1(),
                converter.convert_sei2(),
                converter.convert_kis()};
    }
    std::string store_file(std::string_view folder, std::string_view name) const {
        return read_file(m_install.path(std::string(folder) + std::string(name)))
            .value_or("<missing>");
    }

    Installation m_install;
    ConverterProgressLog m_progress;
};

TEST_F(KolConverterTest, FilesEveryKindUnderItsName) {
    const auto card = test::race_card("20000730", "08", "01");
    const auto result = test::race_result("20000730", "08", "01");
    const auto entry = test::runner_entry("20000730", "1234567");
    const auto run = test::runner_result("20000730", "1234567");
    const auto h = test::horse("1234567");
    const auto j = test::jockey("01088");
    m_install.write_work("kol_den1.kd2", test::kol_bytes(card));
    m_install.write_work("kol_sei1.kd2", test::kol_bytes(result));
    m_install.write_work("kol_den2.kd2", test::kol_bytes(entry));
    m_install.write_work("kol_sei2.kd2", test::kol_bytes(run));
    m_install.write_work("kol_uma.kd2", test::kol_bytes(h));
    m_install.write_work("kol_kis.kd2", test::kol_bytes(j));

    const auto reports = convert_all();
    const auto& f = m_install.folders();
    // Race cards and results go under the year, named by the date plus the two codes; entries,
    // runs and horses go under year\date\horse id; jockeys go straight under their code.
    EXPECT_EQ(store_file(f.den1_folder, "2000\\200007300801.dat"), card.bytes());
    EXPECT_EQ(store_file(f.sei1_folder, "2000\\200007300801.dat"), result.bytes());
    EXPECT_EQ(store_file(f.den2_folder, "2000\\20000730\\1234567.dat"), entry.bytes());
    EXPECT_EQ(store_file(f.sei2_folder, "2000\\20000730\\1234567.dat"), run.bytes());
    EXPECT_EQ(store_file(f.uma_folder, "2000\\20000730\\1234567.dat"), h.bytes());
    EXPECT_EQ(store_file(f.kis_folder, "01088.dat"), j.bytes());
    const char* names[] = {"kol_den1.kd2", "kol_uma.kd2",  "kol_den2.kd2",
                           "kol_sei1.kd2", "kol_sei2.kd2", "kol_kis.kd2"};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].name, names[i]);
        EXPECT_EQ(reports[i].records, 1u);
        EXPECT_EQ(reports[i].stored, 1u);
        EXPECT_EQ(reports[i].written, 1u);
        EXPECT_EQ(reports[i].rejected, 0u);
        EXPECT_TRUE(reports[i].errors.empty());
    }
    // kol_file is announced for each file in the same order as the reports.
    EXPECT_EQ(m_progress.files, std::vector<std::string>(std::begin(names), std::end(names)));
}

TEST_F(KolConverterTest, HorsesTakeTheDateOfTheFirstRaceCard) {
    std::string cards;
    for (int race = 1; race <= 12; ++race) {
        // The later cards have another date: only the first one dates the horses.
        const std::string date = race == 1 ? "20000105" : "20000106";
        // Race numbers are zero-padded to two digits: 1 gives "01", 12 gives "12".
        cards += test::race_card(date, "05", (race < 10 ? "0" : "") + std::to_string(race)).bytes();
    }
    std::string horses;
    for (int i = 0; i < 150; ++i) horses += test::horse(std::to_string(1000000 + i)).bytes();
    m_install.write_work("kol_den1.kd2", cards);
    m_install.write_work("kol_uma.kd2", horses);

    const auto reports = convert_all();
    EXPECT_EQ(reports[0].stored, 12u);
    EXPECT_EQ(reports[1].stored, 150u);
    EXPECT_EQ(m_install.contents(m_install.folders().den1_folder).size(), 12u);
    const auto horse_files = m_install.contents(m_install.folders().uma_folder);
    EXPECT_EQ(horse_files.size(), 150u);
    // All 150 horses go under 20000105, the date of the first card.
    EXPECT_EQ(horse_files.count("2000/20000105/1000149.dat"), 1u);
    // Progress of the horses runs to 100 by the nearest whole percent.
    ASSERT_EQ(m_progress.records.size(), 162u);
    // Entry 11 is the last card, at 100; after it the horses count again from the start.
    EXPECT_EQ(m_progress.records[11], 100);
    EXPECT_EQ(m_progress.records[12], 1);  // 1 / 150 = 0.67 %
    EXPECT_EQ(m_progress.records.back(), 100);
}

TEST_F(KolConverterTest, HorsesWithoutARaceCardAreReportedNotStored) {
    m_install.write_work("kol_uma.kd2",
                         test::kol_bytes(test::horse("1111111"), test::horse("2222222")));
    const auto reports = convert_all();
    EXPECT_EQ(reports[1].records, 2u);
    EXPECT_EQ(reports[1].stored, 0u);
    EXPECT_EQ(reports[1].rejected, 2u);
    ASSERT_EQ(reports[1].errors.size(), 1u);
    EXPECT_EQ(reports[1].errors[0].code, ErrorCode::no_race_card);
    EXPECT_EQ(reports[1].errors[0].count, 2u);
    EXPECT_TRUE(m_install.contents(m_install.folders().uma_folder).empty());
}

TEST_F(KolConverterTest, EveryWholeRecordIsStoredAndAPartialOneReported) {
    // Beyond the 36 cards and 700 jockeys the old record tables held; and files 2.5 and
    // 3.5 records long, whose half record is not padded into a record.
    struct Case {
        std::size_t whole;
        bool half;
    };
    // The cases are 40 whole cards, and 2 or 3 whole cards followed by half a card.
    for (const Case c : {Case{40, false}, Case{2, true}, Case{3, true}}) {
        Installation install;
        std::string cards;
        for (std::size_t i = 1; i <= c.whole; ++i) {
            cards += test::race_card("20000105", "05", std::to_string(10 + i)).bytes();
        }
        const KolDen1 cut = test::race_card("20000105", "06", "01");
        // The half record is kLength / 2 bytes of the card for 0601, which must never be stored.
        if (c.half) cards += std::string(cut.bytes().substr(0, KolDen1::kLength / 2));
        install.write(install.work() / "kol_den1.kd2", cards);

        StoreWriter writer(install.host());
        ConverterProgressLog progress;
        KolConverter converter(install.host(), install.folders(), writer, progress);
        const KolFileReport den1 = converter.convert_den1_and_uma().first;
        const auto stored = install.contents(install.folders().den1_folder);
        EXPECT_EQ(stored.size(), c.whole);
        EXPECT_EQ(den1.stored, c.whole);
        // The half record counts as a record, and as the rejected one.
        EXPECT_EQ(den1.records, c.whole + (c.half ? 1 : 0));
        EXPECT_EQ(den1.rejected, c.half ? 1u : 0u);
        for (const auto& [name, bytes] : stored) EXPECT_EQ(bytes.size(), KolDen1::kLength);
        EXPECT_EQ(stored.count("2000/200001050601.dat"), 0u);
        if (c.half) {
            ASSERT_EQ(den1.errors.size(), 1u);
            EXPECT_EQ(den1.errors[0].code, ErrorCode::record_cut_short);
            EXPECT_EQ(den1.errors[0].record, c.whole + 1);
            // count is the bytes present and of is the bytes a whole card needs: 389 of 779.
            EXPECT_EQ(den1.errors[0].count, 389u);
            EXPECT_EQ(den1.errors[0].of, 779u);
        }
        EXPECT_EQ(progress.records.back(), 100);
    }
}

TEST_F(KolConverterTest, RecordsNamingPathsOutsideTheStoreAreRejected) {
    const auto before = m_install.snapshot();
    // Records 2 to 4 are refused in turn for horse_id, race_date and year, each smuggling ".."
    // with a slash or backslash; records 1 and 5 are valid.
    m_install.write_work("kol_den2.kd2",
                         test::kol_bytes(test::runner_entry("20000730", "1111111"),
                                         test::runner_entry("20000730", "../../x"),
                                         test::runner_entry("2000/../", "2222222"),
                                         test::runner_entry("..\\00730", "3333333"),
                                         test::runner_entry("20000730", "4444444")));
    m_install.write_work(
        "kol_kis.kd2",
        test::kol_bytes(test::jockey("/etc/"), test::jockey("..\\.."),
                        test::jockey(std::string("a\0b", 3)), test::jockey("01088")));
    const auto reports = convert_all();

    EXPECT_EQ(reports[2].stored, 2u);
    EXPECT_EQ(reports[2].rejected, 3u);
    ASSERT_EQ(reports[2].errors.size(), 3u);
    const std::pair<std::uint64_t, std::string> refused[] = {
        {2, "horse_id"}, {3, "race_date"}, {4, "year"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[2].errors[i].record, refused[i].first);
        EXPECT_EQ(reports[2].errors[i].field, refused[i].second);
    }
    EXPECT_EQ(reports[5].stored, 1u);
    EXPECT_EQ(reports[5].rejected, 3u);

    // Only the good records were written, each inside its store folder.
    auto after = m_install.snapshot();
    std::vector<std::string> added;
    for (const auto& [path, state] : after) {
        // The kol files written to the work folder after the first snapshot are left out; anything
        // else that is new must be one of the three good records.
        if (!before.count(path) && path.find("Sagyou") == std::string::npos) added.push_back(path);
    }
    EXPECT_EQ(added,
              (std::vector<std::string>{"drive_c/Pelko/data/kol_den2/2000/20000730/1111111.dat",
                                        "drive_c/Pelko/data/kol_den2/2000/20000730/4444444.dat",
                                        "drive_c/Pelko/data/kol_kis/01088.dat"}));
}

TEST_F(KolConverterTest, TheLaterOfTwoRecordsForOneFileWins) {
    const auto first = test::jockey("01088", "00001");
    const auto later = test::jockey("01088", "00002");
    m_install.write_work("kol_kis.kd2", test::kol_bytes(first, later));
    const auto reports = convert_all();
    EXPECT_EQ(store_file(m_install.folders().kis_folder, "01088.dat"), later.bytes());
    // Each of the two records counts as stored and as written, though only the later one's bytes
    // remain.
    EXPECT_EQ(reports[5].stored, 2u);
    EXPECT_EQ(reports[5].written, 2u);
}

TEST_F(KolConverterTest, ExistingStoreFilesAreReplacedAndTheirFurtherBytesKept) {
    const auto& f = m_install.folders();
    // An empty file, left by a lookup, and one longer than a record.
    std::filesystem::create_directories(m_install.path(f.kis_folder));
    Installation::write(m_install.path(f.kis_folder + "00001.dat"), "");
    Installation::write(m_install.path(f.kis_folder + "00002.dat"),
                        std::string(KolKis::kLength, 'x') + "TAIL");
    m_install.write_work("kol_kis.kd2",
                         test::kol_bytes(test::jockey("00001"), test::jockey("00002")));
    convert_all();
    EXPECT_EQ(store_file(f.kis_folder, "00001.dat"), test::jockey("00001").bytes());
    EXPECT_EQ(store_file(f.kis_folder, "00002.dat"),
              std::string(test::jockey("00002").bytes()) + "TAIL");
}

TEST_F(KolConverterTest, ConvertingTheSameFilesAgainWritesNothing) {
    m_install.write_work("kol_den1.kd2", test::kol_bytes(test::race_card("20000105", "05", "11")));
    m_install.write_work("kol_uma.kd2", test::kol_bytes(test::horse("1234567")));
    m_install.write_work("kol_den2.kd2",
                         test::kol_bytes(test::runner_entry("20000105", "1234567")));
    m_install.write_work("kol_kis.kd2", test::kol_bytes(test::jockey("01088")));
    convert_all();
    const auto before = m_install.snapshot();
    const auto reports = convert_all();
    // The second pass finds each file already holding its record, so every record counts as stored
    // and none is written.
    EXPECT_EQ(m_install.snapshot(), before);  // bytes, inodes and times
    for (const auto& report : reports) {
        EXPECT_EQ(report.written, 0u) << report.name;
        EXPECT_EQ(report.stored, report.records) << report.name;
    }
}

TEST_F(KolConverterTest, AMissingStoreFolderFailsItsRecordsOnly) {
    // With the sei2 store folder removed, no year folder can be made: there is one
    // cannot_make_folder error per record, naming the year folder, and jockeys still go in.
    std::filesystem::remove_all(m_install.path(m_install.folders().sei2_folder));
    m_install.write_work("kol_sei2.kd2",
                         test::kol_bytes(test::runner_result("20000105", "1111111"),
                                         test::runner_result("20000105", "2222222")));
    m_install.write_work("kol_kis.kd2", test::kol_bytes(test::jockey("01088")));
    const auto reports = convert_all();
    EXPECT_EQ(reports[4].rejected, 2u);
    ASSERT_EQ(reports[4].errors.size(), 2u);
    EXPECT_EQ(reports[4].errors[0].code, ErrorCode::cannot_make_folder);
    EXPECT_TRUE(reports[4].errors[0].path.ends_with("kol_sei2/2000")) << reports[4].errors[0].path;
    EXPECT_EQ(reports[5].stored, 1u);
    // The store folder is not made by the import.
    EXPECT_FALSE(std::filesystem::exists(m_install.path(m_install.folders().sei2_folder)));
}

TEST_F(KolConverterTest, ABlankStoreFolderFailsItsRecordsAndWritesNothing) {
    // A blank sei1 folder setting gives one no_store_folder error, naming the kol file, for all
    // its records rather than one per record, and nothing on disk changes.
    m_install.folders().sei1_folder.clear();
    m_install.write_work("kol_sei1.kd2",
                         test::kol_bytes(test::race_result("20000105", "05", "11"),
                                         test::race_result("20000105", "05", "12")));
    const auto before = m_install.snapshot();
    const auto reports = convert_all();
    EXPECT_EQ(reports[3].records, 2u);
    EXPECT_EQ(reports[3].rejected, 2u);
    ASSERT_EQ(reports[3].errors.size(), 1u);
    EXPECT_EQ(reports[3].errors[0].code, ErrorCode::no_store_folder);
    EXPECT_EQ(reports[3].errors[0].field, "kol_sei1.kd2");
    EXPECT_EQ(m_install.snapshot(), before);
}

TEST_F(KolConverterTest, AFileInTheWayOfAFolderFailsItsRecords) {
    const auto& f = m_install.folders();
    // A file named "2000" sits where the year folder must be; the record is rejected and the file
    // keeps its bytes.
    Installation::write(m_install.path(f.den2_folder + "2000"), "not a folder");
    m_install.write_work("kol_den2.kd2", test::kol_bytes(test::runner_entry("20000105", "1")));
    const auto reports = convert_all();
    EXPECT_EQ(reports[2].rejected, 1u);
    EXPECT_EQ(store_file(f.den2_folder, "2000"), "not a folder");
}

TEST_F(KolConverterTest, AReadOnlyStoreFolderIsReportedAndItsFilesKeptWhole) {
    const auto& f = m_install.folders();
    const auto old = test::jockey("01088", "00001");
    m_install.write_work("kol_kis.kd2", test::kol_bytes(old));
    convert_all();
    // With the jockey folder read only, both the replacement of 01088 and the new 01089 are
    // rejected; 01088 keeps its first bytes and no file is added.
    const test::ReadOnlyFolder read_only(m_install.path(f.kis_folder));
    ASSERT_EQ(read_only.error(), "");
    m_install.write_work("kol_kis.kd2",
                         test::kol_bytes(test::jockey("01088", "00002"), test::jockey("01089")));
    const auto reports = convert_all();
    EXPECT_EQ(reports[5].rejected, 2u);
    ASSERT_FALSE(reports[5].errors.empty());
    EXPECT_NE(reports[5].errors[0].path.find("kol_kis"), std::string::npos);
    EXPECT_EQ(store_file(f.kis_folder, "01088.dat"), old.bytes());
    EXPECT_EQ(m_install.contents(f.kis_folder).size(), 1u);
}

}  // namespace
}  // namespace pelko
