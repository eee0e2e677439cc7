/*
 * Tests the race list lines made from file names, filling the race list from the file list, and
 * the date, title, name and post time labels read from a race card in a RaceWorkingSet. The race
 * helper writes a KolDen1 card with a chosen venue code, date and weekday code and a fixed
 * meeting, day, race number, name and post time.
 */
#include <gtest/gtest.h>

#include <string>

#include "display/race_header.h"
#include "display/race_list.h"
#include "store/kol_den1.h"

namespace pelko {
namespace {

TEST(RaceList, LinesFromFileNames) {
    // Names are cut by position into year, month, day, venue code and race number; a venue code
    // with no name shows as its digits, and a short name gives short or empty parts.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"200001050311.dat", "2000年 1月 5日小倉11Ｒ"},
        {"200010120401.dat", "2000年10月12日東京 1Ｒ"},
        {"200012310012.dat", "2000年12月31日京都12Ｒ"},
        {"200007300910.dat", "2000年 7月30日函館10Ｒ"},
        {"200007301001.dat", "2000年 7月30日10 1Ｒ"},  // a venue without a name
        {"200007300800", "2000年 7月30日札幌00Ｒ"},
        {"2000073", "2000年 7月3日Ｒ"},  // a short name gives short parts
        {"", "年月日Ｒ"},
    };
    for (const auto& [name, line] : cases) EXPECT_EQ(race_list_line(name), line) << name;
}

// Filling selects index 0 in both lists and puts the first file name in Label1; with no files the
// list, its selection and the label keep what they held.
TEST(RaceList, FillSelectsTheFirstRaceInBothLists) {
    ListBox File1{{"200001050311.dat", "200001050312.dat"}, -1};
    ListBox List1;
    std::string Label1;
    fill_race_list(File1, List1, Label1);
    EXPECT_EQ(File1.list_index, 0);
    EXPECT_EQ(Label1, "200001050311.dat");
    EXPECT_EQ(List1.items,
              (std::vector<std::string>{"2000年 1月 5日小倉11Ｒ", "2000年 1月 5日小倉12Ｒ"}));
    EXPECT_EQ(List1.list_index, 0);

    ListBox empty;
    ListBox list{{"kept"}, -1};
    Label1 = "kept";
    fill_race_list(empty, list, Label1);
    EXPECT_EQ(list.items, std::vector<std::string>{"kept"});
    EXPECT_EQ(list.list_index, -1);
    EXPECT_EQ(Label1, "kept");
}

RaceWorkingSet race(std::string_view venue, std::string_view date, std::string_view weekday) {
    KolDen1 card;
    card.put(KolDen1::kVenueCode, venue);
    card.put(KolDen1::kYear, date.substr(0, 4));
    card.put(KolDen1::kMeetingNo, "01");
    card.put(KolDen1::kMeetingDay, "05");
    card.put(KolDen1::kRaceNo, "11");
    card.put(KolDen1::kRaceDate, date);
    card.put(KolDen1::kWeekdayCode, weekday);
    card.put(KolDen1::kRaceName, "\x83\x65\x83\x58\x83\x67\x8b\x4c\x94\x4f");  // テスト記念
    card.put(KolDen1::kPostTime, "15:25");
    RaceWorkingSet set;
    set.race_card = std::string(card.bytes());
    return set;
}

TEST(RaceHeader, LabelsOfTheLoadedRace) {
    struct Case {
        std::string_view venue, date, weekday;
        std::string label3, label4;
    };
    // Here month and day lose their leading zeros, and a blank month vanishes; venue and weekday
    // codes the labels cannot name, such as 12 and 09 or blanks, show as their raw characters.
    const Case cases[] = {
        {"00", "20000105", "05", "2000年1月5日(水 )", "1回京都5日11Ｒ"},
        {"05", "20001001", "02", "2000年10月1日(日 )", "1回中山5日11Ｒ"},
        {"08", "20000729", "01", "2000年7月29日(土 )", "1回札幌5日11Ｒ"},
        {"12", "20000730", "09", "2000年7月30日(09)", "1回125日11Ｒ"},
        {"  ", "2000  x3", "  ", "2000年月x3日(  )", "1回  5日11Ｒ"},
    };
    for (const Case& c : cases) {
        const RaceWorkingSet set = race(c.venue, c.date, c.weekday);
        std::string Label3, Label4, Label5, Label9;
        show_race_date(set, Label3, Label9);
        show_race_title(set, Label4);
        show_race_name(set, Label5);
        EXPECT_EQ(Label3, c.label3) << c.date;
        EXPECT_EQ(Label4, c.label4) << c.venue;
        // The post time label is the fixed prefix followed by the card's time text.
        EXPECT_EQ(Label9, "発走時間15:25");
        EXPECT_EQ(Label5, "テスト記念" + std::string(20, ' '));  // trailing blanks kept
    }
}

}  // namespace
}  // namespace pelko
