/*
 * Tests how one race is loaded from the store into a RaceWorkingSet. Each test writes store files
 * through the fixture: a race card, runner result, entry and horse records, jockey records and a
 * race result. It then calls load(), which runs the loaders in the prediction run's order. The
 * checks cover the text and values left in the per-runner tables and in set.results. The helpers
 * below build records field by field with put(). The tests cover missing, short, unreadable,
 * garbage and escaping files, and check that a later load keeps nothing of an earlier one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "race/race_card_loader.h"
#include "race/race_result_loader.h"
#include "race/runner_codes.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

// The race card and race result of this race lie at kRacePath. Its runner files are looked up
// under kDay and named by horse id.
constexpr std::string_view kRaceFile = "200001050511.dat";
constexpr std::string_view kRacePath = "2000\\200001050511.dat";
constexpr std::string_view kDay = "2000\\20000105\\";

// Only the four fields the tests check are set. Every other byte stays as a fresh KolSei2 holds
// it.
KolSei2 runner_result(std::string_view popularity, std::string_view odds, std::string_view position,
                      std::string_view training) {
    KolSei2 result;
    result.put(KolSei2::kPopularity, popularity);
    result.put(KolSei2::kWinOdds, odds);
    result.put(KolSei2::kFinishingPosition, position);
    result.put(KolSei2::kTrainingCode, training);
    return result;
}

// The jockey name is fixed so that every runner's jockey_name can be compared with one text.
KolDen2 runner_entry(std::string_view jockey_code, std::string_view mark) {
    KolDen2 entry;
    entry.put(KolDen2::kJockeyCode, jockey_code);
    entry.put(KolDen2::kJockeyName, "\x8d\xb2\x93\xa1");  // 佐藤
    entry.put(KolDen2::kMarkCode, mark);
    return entry;
}

// The counts are digit texts. The loader shows them and derives jk_rentai from them: wins 10,
// seconds 5, thirds 5 and unplaced 30 give (10+5)/50 = 30.
KolKis jockey(std::string_view w, std::string_view s, std::string_view t, std::string_view u) {
    KolKis record;
    record.put(KolKis::kWins, w);
    record.put(KolKis::kSeconds, s);
    record.put(KolKis::kThirds, t);
    record.put(KolKis::kUnplaced, u);
    return record;
}

// The counts are fixed at 2, 1, 0 and 3, so hs_rentai is (2+1)/6 = 50 for every horse built here.
// indexes[0] goes to race_index_field(1), which loads into idx_last, and indexes[4] ends in
// idx_5ago.
KolUma horse(std::string_view name, const std::array<std::string_view, 5>& indexes) {
    KolUma record;
    record.put(KolUma::kHorseName, name);
    record.put(KolUma::kWins, "002");
    record.put(KolUma::kSeconds, "001");
    record.put(KolUma::kThirds, "000");
    record.put(KolUma::kUnplaced, "003");
    for (int k = 1; k <= 5; ++k) record.put(KolUma::race_index_field(k), indexes[k - 1]);
    return record;
}

class RaceLoader : public test::StoreFixture {
protected:
    // Loads the race of kRaceFile as the prediction run does.
    void load(std::string_view race_file = kRaceFile) {
        // The card must come first because init_runner_table takes horse numbers and ids from it.
        // The clear keeps an earlier load's values from surviving in rows whose files are now
        // missing.
        load_race_card(set, race_file, settings, host);
        init_runner_table(set);
        clear_runner_tables(set);
        load_race_result(set, settings, host);
        load_runners(set, settings, host);
    }
    // The three records go into three folders under one name, the horse id, below kDay.
    void put_runner(std::string_view horse_id, const KolSei2& result, const KolDen2& entry,
                    const KolUma& record) {
        put(Folder::sei2_folder, std::string(kDay) + std::string(horse_id) + ".dat",
            result.bytes());
        put(Folder::den2_folder, std::string(kDay) + std::string(horse_id) + ".dat", entry.bytes());
        put(Folder::uma_folder, std::string(kDay) + std::string(horse_id) + ".dat", record.bytes());
    }

    // The set lives as long as the test, so a second load() sees what the first one left. The
    // tests on stale values depend on this.
    RaceWorkingSet set;
};

// The card holds three slots of bracket, horse number and horse id. Runner 1 has every file,
// runner 2 has none, and runner 3's id reads as 0.
TEST_F(RaceLoader, LoadsEveryRunnerFileAndCreatesNone) {
    put(Folder::den1_folder, kRacePath,
        test::race_card({{"1", "01", "1000001"}, {"2", "04", "1000002"}, {"3", "05", "0000000"}})
            .bytes());
    put_runner("1000001", runner_result("03", "00123", "02", "1"), runner_entry("01234", "0"),
               horse("\x83\x65\x83\x58\x83\x67", {"085", "000", "090", "   ", "101"}));
    put(Folder::kis_folder, "01234.dat", jockey("00010", "00005", "00005", "00030").bytes());
    // Files named by a horse id whose value is 0 are never read.
    put_runner("0000000", runner_result("01", "00050", "01", "1"), runner_entry("01234", "0"),
               horse("ZERO", {"080", "080", "080", "080", "080"}));
    // The store's entry count is taken so the test can show that looking up missing files creates
    // none.
    const int before = entries();

    load();

    EXPECT_EQ(entries(), before);  // lookups of runner 2 left no empty file behind
    EXPECT_EQ(set.horse_no[1].text(), "1");
    // The name field keeps its trailing blanks, and the stored bytes come back as this text.
    EXPECT_EQ(set.horse_name[1].text(), "テスト" + std::string(24, ' '));
    EXPECT_EQ(set.popularity[1].text(), "3");
    // Odds are stored in tenths: "00123" is 123 tenths, shown as 12.3.
    EXPECT_EQ(set.odds[1].text(), "12.3");
    EXPECT_EQ(set.result_rank[1].text(), "2");
    // Training code "1" becomes the number 5, a grade rather than a text.
    EXPECT_EQ(set.training[1], CellValue(5));
    EXPECT_EQ(set.jockey_code[1].text(), "01234");
    EXPECT_EQ(set.jockey_name[1].text(), "佐藤" + std::string(28, ' '));
    EXPECT_EQ(set.mark[1].text(), "◎1");
    // Leading zeros are dropped from the counts: "00010" shows as 10.
    EXPECT_EQ(set.jk_1st[1].text(), "10");
    EXPECT_EQ(set.jk_out[1].text(), "30");
    EXPECT_EQ(set.jk_rentai[1].text(), "30");
    EXPECT_EQ(set.idx_last[1].text(), "85");
    // A stored 000 and an all-blank index both show as empty text.
    EXPECT_EQ(set.idx_2ago[1].text(), "");  // an index of 000
    EXPECT_EQ(set.idx_3ago[1].text(), "90");
    EXPECT_EQ(set.idx_4ago[1].text(), "");
    EXPECT_EQ(set.idx_5ago[1].text(), "101");
    EXPECT_EQ(set.hs_1st[1].text(), "2");
    EXPECT_EQ(set.hs_3rd[1].text(), "0");
    EXPECT_EQ(set.hs_rentai[1].text(), "50");
    // Runner 2 has no files: its identity stays, everything else is empty.
    EXPECT_EQ(set.horse_name[2].text(), "1000002");
    for (const RunnerTable* table : {&set.odds, &set.training, &set.mark, &set.jk_rentai,
                                     &set.hs_rentai, &set.idx_last, &set.jockey_name}) {
        EXPECT_TRUE((*table)[2].is_empty());
    }
    // Runner 3's horse id reads as 0: the row keeps its number and id and loads nothing.
    EXPECT_EQ(set.horse_no[3].text(), "5");
    EXPECT_EQ(set.horse_name[3].text(), "0000000");
    for (const RunnerTable* table :
         {&set.odds, &set.popularity, &set.training, &set.mark, &set.jockey_code, &set.jk_rentai,
          &set.hs_rentai, &set.idx_last, &set.jockey_name}) {
        EXPECT_TRUE((*table)[3].is_empty());
    }
    EXPECT_EQ(set.row_idx, 19);
}

// Each case overwrites the same result file and reloads into the same set. Odds of blanks or
// non-digits read as 0 and show as ".0". Odds under 1 lose the leading zero: 5 tenths shows as
// ".5". Training codes 1 to 5 map to grades 5, 3, 1, 4 and 2; 0, a blank or a letter gives empty.
TEST_F(RaceLoader, RunnerResultFields) {
    struct Case {
        std::string_view odds, training;
        std::string odds_text;
        CellValue grade;
    };
    const Case cases[] = {
        {"00123", "1", "12.3", CellValue(5)},  {"00005", "3", ".5", CellValue(1)},
        {"     ", " ", ".0", CellValue("")},   {"ab123", "4", ".0", CellValue(4)},
        {"01999", "2", "199.9", CellValue(3)}, {"00153", "5", "15.3", CellValue(2)},
        {"00010", "0", "1.0", CellValue("")},  {"00010", "x", "1.0", CellValue("")},
    };
    put(Folder::den1_folder, kRacePath, test::race_card({{"1", "01", "1000001"}}).bytes());
    for (const Case& c : cases) {
        put(Folder::sei2_folder, std::string(kDay) + "1000001.dat",
            runner_result("  ", c.odds, "x1", c.training).bytes());
        load();
        EXPECT_EQ(set.odds[1].text(), c.odds_text) << c.odds;
        EXPECT_EQ(set.training[1], c.grade) << c.training;
        // A popularity of two blanks shows as empty text, while a result rank that is not a number
        // is kept as stored.
        EXPECT_EQ(set.popularity[1].text(), "");
        EXPECT_EQ(set.result_rank[1].text(), "x1");
    }
}

// Runners 1 and 2 share bracket 1, and runner 3 has a blank jockey code.
TEST_F(RaceLoader, MarksAndTopTwoRatesThroughTheLoaders) {
    put(Folder::den1_folder, kRacePath,
        test::race_card({{"1", "01", "1000001"}, {"1", "02", "1000002"}, {"2", "03", "1000003"}})
            .bytes());
    put(Folder::den2_folder, std::string(kDay) + "1000001.dat", runner_entry("00001", "9").bytes());
    put(Folder::den2_folder, std::string(kDay) + "1000002.dat", runner_entry("00002", " ").bytes());
    put(Folder::den2_folder, std::string(kDay) + "1000003.dat", runner_entry("     ", "2").bytes());
    put(Folder::kis_folder, "00001.dat", jockey("00001", "00000", "00000", "00002").bytes());
    put(Folder::kis_folder, "00002.dat", jockey("00000", "00000", "00000", "00000").bytes());

    load();

    EXPECT_EQ(set.mark[1].text(), "取消");
    EXPECT_EQ(set.mark[2].text(), " ");
    EXPECT_EQ(set.mark[3].text(), "▲3");
    // Jockey 00001 has 1 win and 2 unplaced: 1 of 3, shown as 33.
    EXPECT_EQ(set.jk_rentai[1].text(), "33");
    EXPECT_EQ(set.jk_rentai[2], CellValue(0));  // the number 0, shown as "0"
    EXPECT_EQ(set.jk_1st[2].text(), "0");
    EXPECT_TRUE(set.jk_rentai[3].is_empty());  // no jockey code: no file is looked up
}

// Codes 0 to 4 map to the five marks, and 9 maps to the cancelled text. A blank stays a blank. A
// letter or a broken character reads as 0 and gives the first mark. A digit with no mark, such as
// 7, is shown as itself.
TEST(RunnerCodes, MarkTextTable) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"0", "◎1"},   {"1", "○2"}, {"2", "▲3"}, {"3", "△4"}, {"4", "×5"},
        {"9", "取消"}, {" ", " "},  {"A", "◎1"}, {"7", "7"},  {"\uFFFD", "◎1"},
    };
    for (const auto& [code, mark] : cases) EXPECT_EQ(mark_text(code).text(), mark) << code;
}

// The rate is (wins + seconds) / total in percent, rounded: 2 of 3 gives 67. All zeros give the
// number 0, not empty.
TEST(RunnerCodes, TopTwoRate) {
    EXPECT_EQ(top_two_rate(10, 5, 5, 30).text(), "30");
    EXPECT_EQ(top_two_rate(1, 0, 0, 2).text(), "33");
    EXPECT_EQ(top_two_rate(1, 1, 0, 1).text(), "67");
    EXPECT_EQ(top_two_rate(0, 0, 0, 0), CellValue(0));
    // Counts that add up to 0 make the division fail: the rate stays empty.
    EXPECT_TRUE(top_two_rate(1, 0, 0, -1).is_empty_state());
}

// The card has no runners, so only the race result file feeds set.results.
TEST_F(RaceLoader, RaceResultTexts) {
    put(Folder::den1_folder, kRacePath, test::race_card({}).bytes());
    KolSei1 result;
    // This writes the n-th payout of one kind. The second number and the popularity are written
    // only when that kind's fields have a length.
    auto entry = [&](PayoutKind kind, int n, std::string_view first, std::string_view second,
                     std::string_view payout, std::string_view popularity) {
        const KolSei1::PayoutFields f = KolSei1::payout_fields(kind, n);
        result.put(f.first, first);
        if (f.second.length) result.put(f.second, second);
        result.put(f.payout, payout);
        if (f.popularity.length) result.put(f.popularity, popularity);
    };
    entry(PayoutKind::win, 1, "03", "", "000230", "");
    entry(PayoutKind::win, 2, "05", "", "000190", "");  // a dead heat for first
    entry(PayoutKind::place, 1, "03", "", "000110", "");
    entry(PayoutKind::place, 5, "12", "", "001000", "");
    entry(PayoutKind::quinella, 1, "01", "12", "0012340", "005");
    entry(PayoutKind::quinella, 2, "01", "00", "0000500", "001");  // one number missing
    entry(PayoutKind::bracket_quinella, 1, "1", "8", "001230", "04");
    entry(PayoutKind::bracket_quinella, 3, "3", "7", "000000", "00");  // payout of zeros
    entry(PayoutKind::wide, 3, "05", "12", "1234567", "123");
    put(Folder::sei1_folder, kRacePath, result.bytes());
    // A stale value in the third win slot must be gone after load, since the file holds only two
    // wins.
    set.results.win_no[2] = CellValue("stale");

    load();

    const RaceResults& r = set.results;
    EXPECT_EQ(r.win_no[0].text(), "3");
    // The payout has its leading zeros dropped and the yen sign added. Longer payouts get
    // thousands separators, as in 001000 giving "1,000円".
    EXPECT_EQ(r.win_pay[0].text(), "230円");
    EXPECT_EQ(r.win_no[1].text(), "5");
    EXPECT_EQ(r.win_pay[1].text(), "190円");
    EXPECT_TRUE(r.win_no[2].is_empty());
    EXPECT_EQ(r.place_no[0].text(), "3");
    EXPECT_EQ(r.place_pay[0].text(), "110円");
    EXPECT_EQ(r.place_no[4].text(), "12");
    EXPECT_EQ(r.place_pay[4].text(), "1,000円");
    EXPECT_EQ(r.quinella_comb[0].text(), "1-12");
    EXPECT_EQ(r.quinella_pay[0].text(), "12,340円");
    EXPECT_EQ(r.quinella_pop[0].text(), "5人気");
    // A combination with a 00 number is left empty, while its payout is still shown.
    EXPECT_TRUE(r.quinella_comb[1].is_empty());
    EXPECT_EQ(r.quinella_pay[1].text(), "500円");
    EXPECT_EQ(r.bracket_comb[0].text(), "1-8");
    EXPECT_EQ(r.bracket_pop[0].text(), "4人気");
    EXPECT_EQ(r.bracket_comb[2].text(), "3-7");
    // A payout of zeros leaves both the payout and its popularity empty, though the combination is
    // shown.
    EXPECT_TRUE(r.bracket_pay[2].is_empty());
    EXPECT_TRUE(r.bracket_pop[2].is_empty());
    // Payout n is kept at index n-1, so wide payout 3 lands in slot 2 and slot 0 stays empty.
    EXPECT_EQ(r.wide_comb[2].text(), "5-12");
    EXPECT_EQ(r.wide_pay[2].text(), "1,234,567円");
    EXPECT_EQ(r.wide_pop[2].text(), "123人気");
    EXPECT_TRUE(r.wide_comb[0].is_empty());
}

// The first load reads a race whose result record is blank. A value is then planted in the results
// so the second load must clear it.
TEST_F(RaceLoader, MissingRaceAndResultFilesLeaveEverythingEmpty) {
    put(Folder::den1_folder, kRacePath,
        test::race_card({{"1", "01", "1000001"}, {"1", "02", "1000002"}}).bytes());
    put(Folder::sei1_folder, kRacePath, KolSei1().bytes());
    load();
    set.results.win_no[0] = CellValue("3");
    const int before = entries();

    // The race of another day, of which nothing is stored.
    load("200001060511.dat");

    EXPECT_EQ(entries(), before);
    // With no card file, race_card is all blanks at the card's full length, so no slot yields a
    // runner row.
    EXPECT_EQ(set.race_card, std::string(KolDen1::kLength, ' '));
    for (int r = 1; r <= 18; ++r) EXPECT_FALSE(set.is_runner_row(r));
    EXPECT_TRUE(set.results.win_no[0].is_empty());
    // An empty race file name finds no record.
    EXPECT_EQ(load_race_card(set, "", settings, host), LoadStatus::no_record);
}

// A store file that is there but cannot be read (a folder in its place reads so even for
// root) leaves its cells empty as a missing one does, and is noted once with its path; a
// missing one is not. The next race's load starts with none noted.
TEST_F(RaceLoader, AFileThatCannotBeReadIsNotedAndAMissingOneIsNot) {
    put(Folder::den1_folder, kRacePath,
        test::race_card({{"1", "01", "1000001"}, {"2", "02", "1000002"}}).bytes());
    put_runner("1000001", runner_result("03", "00123", "02", "1"), runner_entry("01234", "0"),
               horse("NAME", {"085", "000", "090", "   ", "101"}));
    const std::string horse_file = std::string(kDay) + "1000002.dat";
    // Writing a file inside horse_file makes horse_file a folder. It exists but cannot be read as
    // a record.
    put(Folder::uma_folder, horse_file + "\\inside", "x");  // a folder named as the file

    load();

    EXPECT_EQ(set.idx_last[1].text(), "85");
    EXPECT_EQ(set.horse_name[2].text(), "1000002");
    EXPECT_TRUE(set.idx_last[2].is_empty());
    // Only the folder is noted. Runner 2's other files are simply missing and are not noted.
    ASSERT_EQ(set.unreadable_files.size(), 1u);
    EXPECT_EQ(set.unreadable_files[0].code, ErrorCode::cannot_read);
    EXPECT_EQ(set.unreadable_files[0].os_error, EISDIR);
    // The noted path is the host form of the folder and file, not the store-style text.
    EXPECT_EQ(set.unreadable_files[0].path,
              host.to_host(settings.uma_folder() + horse_file).native());

    load("200001060511.dat");  // nothing stored: every file missing
    EXPECT_TRUE(set.unreadable_files.empty());
}

// The card is cut to 600 bytes, the uma records to 1316 and 3000 bytes, and the den2 record to 5
// bytes. The expectations show which lengths still count as a record and which do not.
TEST_F(RaceLoader, ShortAndEmptyStoreFiles) {
    const std::string card(
        test::race_card({{"1", "01", "1000001"}, {"1", "02", "1000002"}}).bytes());
    // Half a record or more counts as a record, read padded with blanks.
    put(Folder::den1_folder, kRacePath, card.substr(0, 600));
    const std::string uma(horse("NAME", {"080", "081", "082", "083", "084"}).bytes());
    put(Folder::uma_folder, std::string(kDay) + "1000001.dat", uma.substr(0, 1316));
    put(Folder::uma_folder, std::string(kDay) + "1000002.dat", uma.substr(0, 3000));
    // Less than half a record is no record.
    put(Folder::den2_folder, std::string(kDay) + "1000001.dat", "01234");
    put(Folder::den2_folder, std::string(kDay) + "1000002.dat", runner_entry("00002", "1").bytes());
    // Runner 2's jockey file exists but is empty, so it holds no record even though its entry
    // names that jockey.
    put(Folder::kis_folder, "00002.dat", "");

    load();

    EXPECT_EQ(set.horse_no[2].text(), "2");          // slots lie before byte 600
    EXPECT_EQ(set.horse_name[1].text(), "1000001");  // 1316 bytes round to 0 records
    EXPECT_EQ(set.horse_name[2].text(), "NAME" + std::string(26, ' '));
    EXPECT_EQ(set.idx_last[2].text(), "80");
    EXPECT_EQ(set.idx_3ago[2].text(), "82");
    EXPECT_EQ(set.idx_4ago[2].text(), "");  // cut off by the end of the file
    EXPECT_TRUE(set.jockey_code[1].is_empty());
    EXPECT_EQ(set.mark[2].text(), "○2");
    // An empty jockey file yields no jockey data.
    EXPECT_TRUE(set.jk_1st[2].is_empty());
    EXPECT_TRUE(set.jk_rentai[2].is_empty());
}

// Every field holds bytes that are not numbers or are not valid text. Loading must keep them as
// text or read them as 0, and never fail.
TEST_F(RaceLoader, GarbageFieldsAreKeptAsTextAndNeverCrash) {
    put(Folder::den1_folder, kRacePath, test::race_card({{"1", "01", "1000001"}}).bytes());
    KolUma record = horse(
        "\xFF\xFF"
        "AB",
        {"8x5", "abc", "\x82\xa0", "-12", "1e2"});
    record.put(KolUma::kWins, "abc");
    record.put(KolUma::kSeconds, "004");
    put_runner("1000001", runner_result("\x82\xa0", "1.5e3", "  ", "\x82"),
               runner_entry("1\xFF"
                            "234",
                            "\x82"),
               record);

    load();

    EXPECT_EQ(set.horse_name[1].text(), "\uFFFD\uFFFDAB" + std::string(26, ' '));
    EXPECT_EQ(set.idx_last[1].text(), "8x5");
    EXPECT_EQ(set.idx_2ago[1].text(), "abc");
    EXPECT_EQ(set.idx_3ago[1].text(), "あ ");  // not a number: as stored
    EXPECT_EQ(set.idx_4ago[1].text(), "-12");
    // "1e2" is read as the number 100. "-12" and "8x5" are kept as stored.
    EXPECT_EQ(set.idx_5ago[1].text(), "100");
    EXPECT_EQ(set.hs_1st[1].text(), "abc");
    EXPECT_EQ(set.hs_rentai[1].text(), "57");  // wins read as 0: 4 of 7
    EXPECT_EQ(set.popularity[1].text(), "あ");
    // Odds of "1.5e3" read as 1500 tenths, shown as 150.0.
    EXPECT_EQ(set.odds[1].text(), "150.0");  // the number read from "1.5e3", in tenths
    EXPECT_EQ(set.training[1].text(), "");
    EXPECT_EQ(set.mark[1].text(), "◎1");  // a broken character reads as 0
    EXPECT_EQ(set.jockey_code[1].text(), "1\uFFFD234");
    // The jockey code is not a valid name part: no jockey file is looked for.
    StoreSession session(host);
    EXPECT_EQ(load_jockey(set, 1, RunnerFileReaders(settings, session)), LoadStatus::bad_name);
}

// The horse id holds parent-folder parts. The file it would reach is written first, so a load that
// followed the id would show its name.
TEST_F(RaceLoader, NamePartsThatLeaveTheStoreAreRefused) {
    // A horse id that climbs out of its day folder, with a file waiting there.
    put(Folder::den1_folder, kRacePath, test::race_card({{"1", "01", "1..\\..\\"}}).bytes());
    // Unchecked, the id would lead to this file.
    put(Folder::uma_folder, "2000\\20000105\\.dat", horse("ESCAPED", {}).bytes());
    // Only the card and table steps run, so load_horse's status can be checked alone.
    load_race_card(set, kRaceFile, settings, host);
    init_runner_table(set);
    clear_runner_tables(set);

    StoreSession session(host);
    EXPECT_EQ(load_horse(set, 1, RunnerFileReaders(settings, session)), LoadStatus::bad_name);
    // A refused id leaves the row showing the id and no horse name.
    EXPECT_EQ(set.horse_name[1].text(), "1..\\..\\");
    // Race file names with parent parts are refused with either separator.
    EXPECT_EQ(load_race_card(set, "..\\..\\kol_uma\\x.dat", settings, host), LoadStatus::bad_name);
    EXPECT_EQ(load_race_card(set, "../x", settings, host), LoadStatus::bad_name);
}

// The first race has two runners. The second race's card has one, so row 2 must lose everything
// loaded or set for it.
TEST_F(RaceLoader, SecondRaceKeepsNothingOfTheFirst) {
    put(Folder::den1_folder, kRacePath,
        test::race_card({{"1", "01", "1000001"}, {"1", "02", "1000002"}}).bytes());
    put_runner("1000002", runner_result("01", "00020", "01", "1"), runner_entry("00001", "0"),
               horse("FIRST", {"090", "090", "090", "090", "090"}));
    load();
    ASSERT_EQ(set.odds[2].text(), "2.0");
    // f_avg5 is not filled by any loader here. It is planted to show that the clear empties it
    // anyway.
    set.f_avg5[2] = CellValue("90");

    put(Folder::den1_folder, "2000\\200001050512.dat",
        test::race_card({{"1", "05", "1000005"}}).bytes());
    load("200001050512.dat");

    EXPECT_EQ(set.horse_no[1].text(), "5");
    EXPECT_FALSE(set.is_runner_row(2));
    // Row 2 is now a blank slot: its id is seven blanks and it is no runner row.
    EXPECT_EQ(set.horse_name[2].text(), "       ");  // the blank slot's id
    for (const RunnerTable* table :
         {&set.odds, &set.mark, &set.idx_last, &set.hs_rentai, &set.f_avg5, &set.jockey_name}) {
        EXPECT_TRUE((*table)[2].is_empty());
    }
}

}  // namespace
}  // namespace pelko
