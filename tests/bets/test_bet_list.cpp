#include <gtest/gtest.h>

#include "bet_fixture.h"
#include "bets/bet_list.h"

namespace pelko {
namespace {

using testing::BetGrids;
using testing::Runner;
using Texts = std::vector<std::string>;

// Rows 1-4 score 120, 110, 100, 90 and rows 5-9 at most 40, in brackets 1,1,2,2,3,3,4,4,5.
std::vector<Runner> nine_runners() {
    return {{"1", "60.0", "60.0"}, {"1", "55.0", "55.0"}, {"2", "50.0", "50.0"},
            {"2", "45.0", "45.0"}, {"3", "20.0", "20.0"}, {"3", "15.0", "15.0"},
            {"4", "10.0", "10.0"}, {"4", "5.0", "5.0"},   {"5", "2.0", "*"}};
}

constexpr Colour kRed = Colour::from_colour_number(255);
constexpr Colour kBlue = Colour::from_colour_number(16711680);
constexpr Colour kYellow = Colour::from_colour_number(65535);
constexpr Colour kWhite = Colour::from_colour_number(16777215);

TEST(BetList, PairsByRankThenRowsAndBracketsOnce) {
    BetGrids g(nine_runners());
    g.run();

    EXPECT_EQ(g.tables.pair_score[1][2], 230);
    EXPECT_EQ(g.tables.pair_score[3][4], 190);
    const int ranks[] = {g.tables.pair_rank[1][2], g.tables.pair_rank[1][3],
                         g.tables.pair_rank[1][4], g.tables.pair_rank[2][3],
                         g.tables.pair_rank[2][4], g.tables.pair_rank[3][4]};
    EXPECT_EQ(std::vector<int>(std::begin(ranks), std::end(ranks)),
              (std::vector<int>{1, 2, 3, 3, 5, 6}));
    EXPECT_EQ(g.list(0, 7), (Texts{"1-2", "1-3", "1-4", "2-3", "2-4", "3-4", "1-5"}));
    // 1-3, 1-4, 2-3 and 2-4 are all brackets 1-2: listed once, in the row of 1-3.
    EXPECT_EQ(g.list(1, 4), (Texts{"1-1", "1-2", "2-2", "1-3"}));
    EXPECT_EQ(g.list(0, 18).back(), "2-8");
    EXPECT_EQ(g.MSFlexGrid22.text(0, 0), "馬連/ワイド");
    EXPECT_EQ(g.MSFlexGrid22.text(0, 1), "枠連");
    EXPECT_EQ(g.MSFlexGrid22.col_width(0), 600);
    EXPECT_EQ(g.MSFlexGrid22.col_width(1), 500);
    EXPECT_EQ(g.MSFlexGrid22.row_height(0), 600);
    // No result yet: nothing coloured.
    EXPECT_EQ(g.MSFlexGrid22.back(1, 0), std::nullopt);
    EXPECT_EQ(g.MSFlexGrid22.back(1, 1), std::nullopt);
}

// A score that is no number (an infinite index plus an infinite odds value of the other
// sign) is never higher than another: its pairs and the best of the others rank first.
TEST(BetList, PairsWithoutANumberRankFirstAndAreNeverHigher) {
    BetGrids g({{"1", "1e999", "-1e999"}, {"1", "60.0"}, {"2", "55.0"}, {"2", "50.0"}});
    g.run();
    EXPECT_EQ(g.tables.pair_rank[1][2], 1);
    EXPECT_EQ(g.tables.pair_rank[1][4], 1);
    EXPECT_EQ(g.tables.pair_rank[2][3], 1);
    EXPECT_EQ(g.tables.pair_rank[2][4], 2);
    EXPECT_EQ(g.tables.pair_rank[3][4], 3);
}

TEST(BetList, ExcludedRunnerScoresOnlyWhatItsRowHolds) {
    std::vector<Runner> runners = nine_runners();
    runners[0] = {"1", "*", "*"};
    BetGrids g(runners);
    g.run();
    // Row 1 now pairs at the bottom of the field with the other weak rows.
    EXPECT_EQ(g.list(0, 3), (Texts{"2-3", "2-4", "3-4"}));
    EXPECT_GT(g.tables.pair_rank[1][9], g.tables.pair_rank[5][6]);
}

TEST(BetList, TextsThatAreNoNumberScoreZeroAndNameTheirBracketAsTheyRead) {
    std::vector<Runner> runners = nine_runners();
    runners[0] = {"x", "abc", "60.0"};  // 60 in all
    runners[1] = {"01", "55.0", ""};    // 55 in all, bracket printed "1"
    BetGrids g(runners);
    g.run();
    EXPECT_EQ(g.tables.pair_score[1][2], 115);
    EXPECT_EQ(g.list(0, 3), (Texts{"3-4", "1-3", "2-3"}));
    EXPECT_EQ(g.list(1, 3), (Texts{"2-2", "x-2", "1-2"}));
}

// The rows stand for the horse numbers: a pair is named by its rows, whatever number the
// horse of a row carries, and a result matches that name.
TEST(BetList, PairsAreNamedByTheirRowsNotByTheHorseNumbers) {
    BetGrids g(nine_runners());
    g.set.horse_no[1] = CellValue("11");
    g.MSFlexGrid15.set_text(1, 0, "11");
    g.set.results.quinella_comb[0] = CellValue("1-2");
    g.run();
    EXPECT_EQ(g.list(0, 3), (Texts{"1-2", "1-3", "1-4"}));
    EXPECT_EQ(g.MSFlexGrid22.back(1, 0), kRed);
    EXPECT_EQ(g.MSFlexGrid14.back(1, 0), kRed);
}

TEST(BetList, WithoutRunnerInRowNineOnlyBracketsAreListed) {
    std::vector<Runner> runners = nine_runners();
    runners[8] = {};
    BetGrids g(runners);
    g.run();
    EXPECT_EQ(g.list(0, 18), Texts(18));
    EXPECT_EQ(g.list(1, 3), (Texts{"1-1", "1-2", "2-2"}));
}

TEST(BetList, PairsThatFindNoRowAmongTheFirstNAreLeftOut) {
    BetGrids g(nine_runners());
    g.run("3");
    // 1-4 and 2-3 share rank 3: only 1-4 fits into rows 1 to 3.
    EXPECT_EQ(g.list(0, 4), (Texts{"1-2", "1-3", "1-4", ""}));
    EXPECT_EQ(g.list(1, 4), (Texts{"1-1", "1-2", "", ""}));  // 2-2 ranks 6th
}

TEST(BetList, PointsThatAreNoNumberListNothing) {
    for (const char* points : {"", "abc", "0", "-4"}) {
        BetGrids g(nine_runners());
        g.run(points);
        EXPECT_EQ(g.list(0, 18), Texts(18)) << points;
        EXPECT_EQ(g.MSFlexGrid22.text(0, 0), "馬連/ワイド");
    }
    BetGrids g(nine_runners());
    g.run("40");  // past the grid: rows 1 to 18 and no more
    EXPECT_EQ(g.list(0, 18).back(), "2-8");
}

TEST(BetList, LaterHitTestsRepaintTheQuinellaCell) {
    // Rows 3 and 11 lead the field of twelve.
    std::vector<Runner> runners(12, Runner{"1", "10.0", "10.0"});
    runners[2] = {"2", "70.0", "70.0"};
    runners[10] = {"7", "65.0", "65.0"};
    BetGrids g(runners);
    g.set.results.quinella_comb[0] = CellValue("3-11");
    g.set.results.wide_comb[1] = CellValue("3-11");
    g.run();

    ASSERT_EQ(g.MSFlexGrid22.text(1, 0), "3-11");
    EXPECT_EQ(g.MSFlexGrid22.back(1, 0), kBlue);  // the second wide result wins
    EXPECT_EQ(g.MSFlexGrid22.fore(1, 0), kWhite);
    EXPECT_EQ(g.MSFlexGrid14.back(1, 0), kRed);
    EXPECT_EQ(g.MSFlexGrid14.fore(1, 0), kWhite);
    EXPECT_EQ(g.MSFlexGrid16.back(2, 0), kBlue);
    EXPECT_EQ(g.MSFlexGrid16.back(1, 0), std::nullopt);
    EXPECT_EQ(g.MSFlexGrid14.back(2, 0), std::nullopt);
}

TEST(BetList, HitColoursOfEachResult) {
    struct Case {
        const char* name;
        int quinella;  // result slot 1-3 holding "1-2", or 0
        int wide;
        Colour cell;
    };
    const Case cases[] = {{"quinella 1", 1, 0, kRed},    {"quinella 2", 2, 0, kBlue},
                          {"quinella 3", 3, 0, kYellow}, {"wide 1", 0, 1, kRed},
                          {"wide 3", 0, 3, kYellow},     {"quinella 3, wide 1", 3, 1, kYellow}};
    for (const Case& c : cases) {
        BetGrids g(nine_runners());
        if (c.quinella) g.set.results.quinella_comb[c.quinella - 1] = CellValue("1-2");
        if (c.wide) g.set.results.wide_comb[c.wide - 1] = CellValue("1-2");
        g.run();
        EXPECT_EQ(g.MSFlexGrid22.back(1, 0), c.cell) << c.name;
        EXPECT_EQ(g.MSFlexGrid22.fore(1, 0), c.cell == kYellow ? Colour{} : kWhite) << c.name;
        for (int slot = 1; slot <= 3; ++slot) {
            EXPECT_EQ(g.MSFlexGrid14.back(slot, 0).has_value(), slot == c.quinella) << c.name;
            EXPECT_EQ(g.MSFlexGrid16.back(slot, 0).has_value(), slot == c.wide) << c.name;
        }
        EXPECT_EQ(g.MSFlexGrid22.back(2, 0), std::nullopt) << c.name;
    }
}

TEST(BetList, BracketHitsEndInTheColourOfTheirResult) {
    const std::pair<int, Colour> cases[] = {{1, kRed}, {2, kBlue}, {3, kYellow}};
    for (const auto& [slot, colour] : cases) {
        BetGrids g(nine_runners());
        g.set.results.bracket_comb[std::size_t(slot - 1)] = CellValue("1-2");
        g.run();
        EXPECT_EQ(g.MSFlexGrid22.back(2, 1), colour) << slot;
        EXPECT_EQ(g.MSFlexGrid18.back(slot, 0), colour) << slot;
        EXPECT_EQ(g.MSFlexGrid22.back(1, 1), std::nullopt) << slot;
        EXPECT_EQ(g.MSFlexGrid22.back(2, 0), std::nullopt) << slot;  // the quinella 1-3
    }
}

}  // namespace
}  // namespace pelko
