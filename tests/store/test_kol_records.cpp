/*
 * Tests the fixed-length record types, each a byte string of set length whose fields lie at set
 * offsets and widths. Named accessors return the raw field, text() returns the field decoded with
 * its blanks trimmed, and number() parses it. with_bytes_at lays text at absolute offsets in a
 * blank record, so the accessors are checked against the offsets themselves rather than against
 * put. The tests also cover from_bytes' exact-length rule, training grades, the payout blocks of
 * KolSei1, and the names for venue and weekday codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/kol_codes.h"
#include "store/kol_den1.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"

namespace pelko {
namespace {

// A record of `length` bytes with `text` written at absolute `offset`, the way a KOL file
// lays it out: this checks the accessors against the offsets of the field tables.
template <typename Record>
Record with_bytes_at(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
    // Starting from all blanks leaves every field that is not given reading as blanks. replace
    // overwrites text.size() bytes in place, so the length stays kLength.
    std::string bytes(Record::kLength, ' ');
    for (const auto& [offset, text] : fields) bytes.replace(offset, text.size(), text);
    return *Record::from_bytes(bytes);
}

TEST(KolRecord, BlankRecordTakesFieldsAndKeepsItsLength) {
    KolDen1 card;
    // A default-built record is kLength blanks, which is 779 bytes for KolDen1.
    EXPECT_EQ(card.bytes(), std::string(779, ' '));
    card.put(KolDen1::kYear, "2000");
    card.put(KolDen1::kRaceName, "\x93\x8C\x8B\x9E\x88\xEA");  // 東京一, Shift-JIS
    card.put(KolDen1::kRaceNo, "123");                         // cut at the width
    EXPECT_EQ(card.bytes().size(), 779u);
    EXPECT_EQ(card.year(), "2000");
    EXPECT_EQ(card.race_no(), "12");
    EXPECT_EQ(card.text(KolDen1::kRaceName), "東京一");
    EXPECT_EQ(card.race_name().size(), 30u);  // raw field, blanks kept
    // number() parses the digits of the field, here 2000 from "2000".
    EXPECT_EQ(card.number(KolDen1::kYear), 2000);
}

TEST(KolRecord, FromBytesTakesExactlyOneRecord) {
    // KolKis is 1729 bytes long, and a string one byte short or one byte over is rejected rather
    // than padded or cut.
    EXPECT_FALSE(KolKis::from_bytes(std::string(1728, ' ')));
    EXPECT_FALSE(KolKis::from_bytes(std::string(1730, ' ')));
    std::string bytes(1729, ' ');
    // The last two bytes make up the trailer field, which the record keeps as it was given.
    bytes[1727] = '\r';
    bytes[1728] = '\n';
    const auto jockey = KolKis::from_bytes(bytes);
    ASSERT_TRUE(jockey);
    EXPECT_EQ(jockey->bytes(), bytes);
    EXPECT_EQ(jockey->field(KolKis::kTrailer), "\r\n");
}

TEST(KolRecord, RaceCardFieldsAndRunnerSlots) {
    // The first string covers several fields back to back: venue 05, year 2000, meeting 01, day
    // 02, race 11, date 20000105 and weekday 03, as the checks below read them.
    const auto card = with_bytes_at<KolDen1>({{0, "0520000102112000010503"},
                                              {331, "15:25"},
                                              {497, "101ABCDEFG"},
                                              {667, "818HIJKLMN"},
                                              {677, "919OPQRSTU"},
                                              {767, "928VWXYZ01"}});
    EXPECT_EQ(card.venue_code(), "05");
    EXPECT_EQ(card.year(), "2000");
    EXPECT_EQ(card.meeting_no(), "01");
    EXPECT_EQ(card.meeting_day(), "02");
    EXPECT_EQ(card.race_no(), "11");
    EXPECT_EQ(card.race_date(), "20000105");
    EXPECT_EQ(card.weekday_code(), "03");
    EXPECT_EQ(card.post_time(), "15:25");
    // Runner slots are 10 bytes each from offset 497: bracket 1, horse number 2, horse id 7. Slot
    // k therefore starts at 497 + 10(k - 1), which is 667 for slot 18 and 767 for slot 28.
    EXPECT_EQ(card.slot(1).bracket_no, "1");
    EXPECT_EQ(card.slot(1).horse_no, "01");
    EXPECT_EQ(card.slot(1).horse_id, "ABCDEFG");
    EXPECT_EQ(card.slot(18).horse_id, "HIJKLMN");
    EXPECT_EQ(card.slot(19).horse_no, "19");
    EXPECT_EQ(card.slot(28).horse_id, "VWXYZ01");
}

TEST(KolRecord, RunnerEntryAndJockeyFields) {
    const auto entry = with_bytes_at<KolDen2>(
        {{2, "2000"}, {12, "20000730"}, {25, "1234567"}, {151, "01088"}, {254, "9"}});
    EXPECT_EQ(entry.year(), "2000");
    EXPECT_EQ(entry.race_date(), "20000730");
    EXPECT_EQ(entry.horse_id(), "1234567");
    EXPECT_EQ(entry.jockey_code(), "01088");
    // A field left untouched reads back as its 32 blanks, untrimmed.
    EXPECT_EQ(entry.jockey_name(), std::string(32, ' '));
    EXPECT_EQ(entry.mark_code(), "9");

    // Four 5-digit counts lie back to back from offset 207: wins, seconds, thirds, unplaced.
    const auto jockey = with_bytes_at<KolKis>({{0, "01088"}, {207, "00010000050000500030"}});
    EXPECT_EQ(jockey.jockey_code(), "01088");
    EXPECT_EQ(jockey.wins(), "00010");
    EXPECT_EQ(jockey.seconds(), "00005");
    EXPECT_EQ(jockey.thirds(), "00005");
    EXPECT_EQ(jockey.unplaced(), "00030");
}

TEST(KolRecord, RunnerResultFields) {
    const auto result = with_bytes_at<KolSei2>(
        {{2, "2000"}, {12, "20000730"}, {27, "7654321"}, {267, "030015302"}, {383, "4"}});
    EXPECT_EQ(result.horse_id(), "7654321");
    EXPECT_EQ(result.popularity(), "03");
    EXPECT_EQ(result.win_odds(), "00153");
    // Odds are held in tenths, so the field 00153 parses to 153 and times 0.1 gives 15.3.
    EXPECT_DOUBLE_EQ(result.number(KolSei2::kWinOdds) * 0.1, 15.3);
    EXPECT_EQ(result.finishing_position(), "02");
    EXPECT_EQ(result.training_code(), "4");
}

TEST(KolRecord, TrainingGrades) {
    // Codes map to grades out of their own order: 1 gives the highest grade, 5, and 3 gives the
    // lowest, 1. Any other code, a blank included, gives no grade.
    const std::pair<const char*, std::optional<int>> cases[] = {{"1", 5},
                                                                {"4", 4},
                                                                {"2", 3},
                                                                {"5", 2},
                                                                {"3", 1},
                                                                {" ", std::nullopt},
                                                                {"0", std::nullopt},
                                                                {"6", std::nullopt},
                                                                {"A", std::nullopt}};
    for (const auto& [code, grade] : cases) EXPECT_EQ(training_grade(code), grade) << code;
}

TEST(KolRecord, HorseCountsAndPastRaceIndexes) {
    // Four 3-digit counts start at 632. The past-race indexes start at 1315 and lie 590 bytes
    // apart, so race k's index is at 1315 + 590(k - 1).
    const auto horse = with_bytes_at<KolUma>({{0, "1234567"},
                                              {632, "003001002010"},
                                              {1315, "091"},
                                              {1905, "082"},
                                              {2495, "000"},
                                              {3085, "075"},
                                              {3675, "101"}});
    EXPECT_EQ(horse.horse_id(), "1234567");
    EXPECT_EQ(horse.wins(), "003");
    EXPECT_EQ(horse.seconds(), "001");
    EXPECT_EQ(horse.thirds(), "002");
    EXPECT_EQ(horse.unplaced(), "010");
    const char* indexes[] = {"091", "082", "000", "075", "101"};
    for (int k = 1; k <= KolUma::kPastRaces; ++k) EXPECT_EQ(horse.race_index(k), indexes[k - 1]);
}

TEST(KolRecord, PayoutBlocksAtTheirOffsets) {
    // Each offset is a block's start plus whole entries. For example, the fifth place entry lies
    // at 405 + 8 × 4 = 437, and the third wide entry at 517 + 14 × 2 = 545.
    const auto result = with_bytes_at<KolSei1>({
        {0, "0520000102112000010503"},
        {381 + 8, "12000230"},            // win 2: dead heat
        {405 + 8 * 4, "07000150"},        // place 5
        {445 + 10 * 2, "3400123406"},     // bracket quinella 3
        {475 + 14, "01120012340005"},     // quinella 2
        {517 + 14 * 2, "02090000560012"}  // wide 3
    });
    EXPECT_EQ(result.venue_code(), "05");
    EXPECT_EQ(result.race_no(), "11");
    EXPECT_EQ(result.race_date(), "20000105");

    // Win and place entries are 8 bytes, a 2-digit horse and a 6-digit payout, so the second horse
    // and the popularity come back empty.
    const auto win = result.payout(PayoutKind::win, 2);
    EXPECT_EQ(win.first, "12");
    EXPECT_EQ(win.payout, "000230");
    EXPECT_TRUE(win.second.empty());
    EXPECT_TRUE(win.popularity.empty());
    EXPECT_EQ(result.payout(PayoutKind::place, 5).first, "07");
    EXPECT_EQ(result.payout(PayoutKind::place, 5).payout, "000150");

    // Bracket quinella entries are 10 bytes: "3400123406" splits as brackets 3 and 4, payout
    // 001234 and popularity 06.
    const auto bracket = result.payout(PayoutKind::bracket_quinella, 3);
    EXPECT_EQ(bracket.first, "3");
    EXPECT_EQ(bracket.second, "4");
    EXPECT_EQ(bracket.payout, "001234");
    EXPECT_EQ(bracket.popularity, "06");

    // Quinella and wide entries are 14 bytes: two 2-digit horses, a 7-digit payout and a 3-digit
    // popularity.
    const auto quinella = result.payout(PayoutKind::quinella, 2);
    EXPECT_EQ(quinella.first, "01");
    EXPECT_EQ(quinella.second, "12");
    EXPECT_EQ(quinella.payout, "0012340");
    EXPECT_EQ(quinella.popularity, "005");

    const auto wide = result.payout(PayoutKind::wide, 3);
    EXPECT_EQ(wide.first, "02");
    EXPECT_EQ(wide.second, "09");
    EXPECT_EQ(wide.payout, "0000560");
    EXPECT_EQ(wide.popularity, "012");
    // Entry counts per kind: 5 for place and 3 for wide, which fits place's 5 × 8 bytes ending at
    // 445, where the bracket block starts.
    EXPECT_EQ(KolSei1::payout_entries(PayoutKind::place), 5);
    EXPECT_EQ(KolSei1::payout_entries(PayoutKind::wide), 3);
}

// Only exact two-character codes 00 to 09 name a venue, and 01 to 07 a weekday. An unknown code,
// blanks, a single character or a code padded with a blank gives an empty name.
TEST(KolCodes, VenueAndWeekdayNames) {
    const std::pair<const char*, const char*> venues[] = {
        {"00", "京都"}, {"01", "阪神"}, {"02", "中京"}, {"03", "小倉"}, {"04", "東京"},
        {"05", "中山"}, {"06", "福島"}, {"07", "新潟"}, {"08", "札幌"}, {"09", "函館"},
        {"10", ""},     {"  ", ""},     {"0", ""},      {"5 ", ""}};
    for (const auto& [code, name] : venues) EXPECT_EQ(venue_name(code), name) << code;
    const std::pair<const char*, const char*> weekdays[] = {
        {"01", "土"}, {"02", "日"}, {"03", "月"}, {"04", "火"}, {"05", "水"},
        {"06", "木"}, {"07", "金"}, {"00", ""},   {"08", ""},   {"  ", ""}};
    for (const auto& [code, name] : weekdays) EXPECT_EQ(weekday_name(code), name) << code;
}

}  // namespace
}  // namespace pelko
