/*
 * Tests store_name and its helpers, which build a relative store path from a record's fields. Race
 * cards and race results go into a year folder, runner entries and runner results into a day
 * folder under it, and horses into the folder of the race card passed with them; jockeys sit at
 * the top. Each StoreName holds the folders to create, parent first, and the file path. When a
 * part could name some other file, it instead holds an error giving the field, a code, the
 * offending character and the quoted value, and the file path stays empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "store/store_name.h"

namespace pelko {
namespace {

TEST(StoreName, RaceFilesLieInTheirYearFolder) {
    KolDen1 card;
    card.put(KolDen1::kVenueCode, "05");
    card.put(KolDen1::kYear, "2000");
    card.put(KolDen1::kRaceNo, "11");
    card.put(KolDen1::kRaceDate, "20000105");
    const StoreName name = store_name(card);
    ASSERT_TRUE(name.ok()) << name.error->field;
    // Each folder entry ends in a backslash, and the file name joins the date, venue code and race
    // number before .dat: 20000105, 05 and 11 give 200001050511.dat.
    EXPECT_EQ(name.folders, std::vector<std::string>{"2000\\"});
    EXPECT_EQ(name.file, "2000\\200001050511.dat");

    KolSei1 result;
    result.put(KolSei1::kVenueCode, "08");
    result.put(KolSei1::kYear, "2000");
    result.put(KolSei1::kRaceNo, "01");
    result.put(KolSei1::kRaceDate, "20000730");
    EXPECT_EQ(store_name(result).file, "2000\\200007300801.dat");
}

TEST(StoreName, RunnerFilesLieInTheirDayFolder) {
    KolDen2 entry;
    entry.put(KolDen2::kYear, "2000");
    entry.put(KolDen2::kRaceDate, "20000730");
    entry.put(KolDen2::kHorseId, "1234567");
    const StoreName name = store_name(entry);
    ASSERT_TRUE(name.ok()) << name.error->field;
    // Both levels are listed, the year before the day, so each folder can be created before the
    // one inside it.
    EXPECT_EQ(name.folders, (std::vector<std::string>{"2000\\", "2000\\20000730\\"}));
    EXPECT_EQ(name.file, "2000\\20000730\\1234567.dat");

    KolSei2 result;
    result.put(KolSei2::kYear, "2000");
    result.put(KolSei2::kRaceDate, "20000730");
    result.put(KolSei2::kHorseId, "1234567");
    EXPECT_EQ(store_name(result).file, "2000\\20000730\\1234567.dat");
}

TEST(StoreName, HorsesTakeTheDateOfTheFirstRaceCard) {
    KolDen1 card;
    card.put(KolDen1::kYear, "2001");
    card.put(KolDen1::kRaceDate, "20010106");
    KolUma horse;
    horse.put(KolUma::kHorseId, "9876543");
    // A horse record carries no date of its own here, so the race card's year and date choose its
    // folder.
    EXPECT_EQ(store_name(horse, card).file, "2001\\20010106\\9876543.dat");

    KolKis jockey;
    jockey.put(KolKis::kJockeyCode, "01088");
    const StoreName name = store_name(jockey);
    // Jockeys need no folder: the file is the code plus .dat at the top of the store.
    EXPECT_TRUE(name.folders.empty());
    EXPECT_EQ(name.file, "01088.dat");
}

TEST(StoreName, PartsAreTakenRawNotTrimmed) {
    // Blank padding stays in the name, so an id with trailing blanks makes a different file from
    // the same id without them.
    EXPECT_EQ(runner_file_name("2000", "20000730", "12345  ").file, "2000\\20000730\\12345  .dat");
    EXPECT_EQ(jockey_file_name("  1  ").file, "  1  .dat");
}

TEST(StoreName, DoubleByteCharactersAreNotSeparators) {
    // 表 and ソ end in 0x5C, the byte of "\"; ｱ is a single-byte katakana.
    for (const char* id : {"\x95\x5C"
                           "12345",
                           "\x83\x5C"
                           "12345",
                           "\xB1"
                           "123456"}) {
        // The trail byte of a double-byte character is not taken for a separator, and a
        // single-byte katakana passes as well. Each id comes back in the file name byte for byte.
        const StoreName name = runner_file_name("2000", "20000730", id);
        EXPECT_TRUE(name.ok()) << name.error->field;
        EXPECT_EQ(name.file, std::string("2000\\20000730\\") + id + ".dat");
    }
}

TEST(StoreName, PartsThatCouldNameAnotherFileAreRefused) {
    constexpr auto forbidden = ErrorCode::name_forbidden_character;
    constexpr auto control = ErrorCode::name_control_character;
    constexpr auto not_cp932 = ErrorCode::name_not_cp932;
    constexpr auto dots = ErrorCode::name_not_a_file_name;
    // detail holds the forbidden character that was found, while control bytes and bytes outside
    // code page 932 give no detail. A trailing 0x81 with nothing after it is refused as not code
    // page 932, and a lone dot or double dot is refused as not a file name.
    const std::tuple<std::string, ErrorCode, std::string> cases[] = {
        {"../../x", forbidden, "/"},
        {"..\\x   ", forbidden, "\\"},
        {"C:x    ", forbidden, ":"},
        {"ab*    ", forbidden, "*"},
        {"ab?    ", forbidden, "?"},
        {"ab\"   ", forbidden, "\""},
        {"ab<    ", forbidden, "<"},
        {"ab>    ", forbidden, ">"},
        {"ab|    ", forbidden, "|"},
        {std::string("ab\0c   ", 7), control, ""},
        {"ab\x1F"
         "c   ",
         control, ""},
        {"ab\x7F"
         "c   ",
         control, ""},
        {"ab\xFF"
         "c   ",
         not_cp932, ""},
        {"12345\x81", not_cp932, ""},
        {".", dots, ""},
        {"..", dots, ""}};
    for (const auto& [id, code, character] : cases) {
        const StoreName name = runner_file_name("2000", "20000730", id);
        // ASSERT stops at the first case that passes wrongly, since the error checks below would
        // read a missing error.
        ASSERT_FALSE(name.ok()) << id;
        EXPECT_TRUE(name.file.empty());
        EXPECT_EQ(name.error->field, "horse_id") << id;
        EXPECT_EQ(name.error->code, code) << id;
        EXPECT_EQ(name.error->detail, character) << id;
    }
    // Every part is checked, the folders' too.
    EXPECT_EQ(race_file_name("..", "20000105", "05", "11").error->field, "year");
    // Each part names its own field, so a slash in the date, or a backslash in the venue code or
    // the race number, points at exactly that field.
    EXPECT_EQ(race_file_name("2000", "2000/105", "05", "11").error->field, "race_date");
    EXPECT_EQ(race_file_name("2000", "20000105", "0\\", "11").error->field, "venue_code");
    EXPECT_EQ(race_file_name("2000", "20000105", "05", "1/").error->field, "race_no");
    EXPECT_EQ(runner_file_name("..", "20000105", "1234567").error->field, "year");
    EXPECT_EQ(jockey_file_name("../ab").error->field, "jockey_code");
}

TEST(StoreName, MessagesShowControlCharactersEscaped) {
    // The value is quoted, and control bytes show as \x with two upper-case hex digits, so the
    // newline and the NUL in this code stay visible in a message. The explicit length of 5 keeps
    // the NUL in the string.
    const StoreName name = jockey_file_name(std::string("a\nb\0c", 5));
    EXPECT_EQ(name.error->value, "\"a\\x0Ab\\x00c\"");
}

}  // namespace
}  // namespace pelko
