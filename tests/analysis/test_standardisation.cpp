#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/feature_statistics.h"
#include "analysis/standardisation.h"

namespace pelko {
namespace {

// A field of runners with the grids the standardisation reads.
struct Field {
    RaceWorkingSet set;
    Grid MSFlexGrid1{19, 8};
    Grid MSFlexGrid3{19, 12};
    FeatureStatistics stats;

    // Runner rows 1..n with the texts of one grid column.
    void column(Grid& grid, int col, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int r = int(i) + 1;
            set.horse_no[r] = CellValue(std::to_string(r));
            grid.set_text(r, col, texts[i]);
        }
    }
    void analyse() { analyse_features(set, MSFlexGrid1, MSFlexGrid3, stats); }

    static std::vector<std::string> texts(const RunnerTable& table, int n) {
        std::vector<std::string> out;
        for (int r = 1; r <= n; ++r) out.push_back(table[r].text());
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST(Standardisation, WorkedExamples) {
    Field field;
    field.column(field.MSFlexGrid1, 3, {"80", "70", "60"});
    field.column(field.MSFlexGrid3, 10, {"2.0", "4.0", "6.0"});
    field.analyse();

    EXPECT_EQ(Field::texts(field.stats.dev_avg5, 3), (Texts{"62.2", "50.0", "37.8"}));
    EXPECT_EQ(Field::texts(field.stats.dev_odds, 3), (Texts{"62.2", "50.0", "37.8"}));
    EXPECT_DOUBLE_EQ(field.stats.odds_sd, std::sqrt(8.0 / 3));
    // The scratch is left by the last series, the training grades (none here).
    EXPECT_EQ(field.stats.scratch.stat_count, 0);
    EXPECT_EQ(field.stats.scratch.stat_sd, 0.0);
}

TEST(Standardisation, EqualValuesAndSingleRunners) {
    struct Case {
        int col;
        Texts values;
        Texts expected;
        RunnerTable FeatureStatistics::*output;
    };
    const Case cases[] = {
        // No spread: no deviation value, except the training grade's 50.0.
        {3, {"85", "85", "85"}, {"", "", ""}, &FeatureStatistics::dev_avg5},
        {11, {"3", "3", "", "3"}, {"50.0", "50.0", "", "50.0"}, &FeatureStatistics::dev_training},
        {5, {"", "77", ""}, {"", "", ""}, &FeatureStatistics::dev_last},
        {11, {"", "4"}, {"", "50.0"}, &FeatureStatistics::dev_training},
        // Odds a float cannot hold: the 32-bit mean leaves a tiny spread.
        {10, {"12.3"}, {"60.0"}, &FeatureStatistics::dev_odds},
        {10,
         {"12.3", "12.3", "12.3", "12.3", "12.3"},
         {"60.0", "60.0", "60.0", "60.0", "60.0"},
         &FeatureStatistics::dev_odds},
        {10, Texts(18, "12.3"), Texts(18, "60.0"), &FeatureStatistics::dev_odds},
    };
    for (const Case& c : cases) {
        Field field;
        field.column(c.col <= 7 ? field.MSFlexGrid1 : field.MSFlexGrid3, c.col, c.values);
        field.analyse();
        EXPECT_EQ(Field::texts(field.stats.*c.output, int(c.values.size())), c.expected)
            << "column " << c.col << ", " << c.values.size() << " runners";
    }
}

TEST(Standardisation, TopTwoRatesOfZero) {
    Field field;
    field.column(field.MSFlexGrid3, 8, {"0", "50", "40", ""});
    field.column(field.MSFlexGrid3, 9, {"0", "50", "40", ""});
    field.analyse();

    // A horse's "0" is a real rate and lowers the field; a jockey's "0" is missing.
    EXPECT_EQ(Field::texts(field.stats.dev_hs_rentai, 4), (Texts{"36.1", "59.3", "54.6", ""}));
    EXPECT_EQ(Field::texts(field.stats.dev_jk_rentai, 4), (Texts{"", "60.0", "40.0", ""}));
}

TEST(Standardisation, ExcludedRunnersAndRowsWithoutARunner) {
    Field field;
    field.column(field.MSFlexGrid1, 3, {"80", "*", "60", "70"});
    field.column(field.MSFlexGrid3, 8, {"30", "*", "10", "20"});
    field.column(field.MSFlexGrid3, 10, {"3.5", "*", "8.0", "*"});
    // Row 6 holds texts but no horse: the horse top-two rate does not even read it.
    field.set.hs_rentai[6] = CellValue(0);
    field.MSFlexGrid1.set_text(6, 3, "*");
    field.MSFlexGrid3.set_text(6, 8, "90");
    field.analyse();

    EXPECT_EQ(Field::texts(field.stats.dev_avg5, 6), (Texts{"62.2", "*", "37.8", "50.0", "", "*"}));
    EXPECT_EQ(Field::texts(field.stats.dev_hs_rentai, 6),
              (Texts{"62.2", "*", "37.8", "50.0", "", ""}));
    EXPECT_EQ(Field::texts(field.stats.dev_odds, 4), (Texts{"60.0", "*", "40.0", "*"}));
    EXPECT_EQ(field.set.hs_rentai[6], CellValue(0));
    EXPECT_EQ(field.set.odds[2].text(), "*");  // the input table holds what the grid showed
    EXPECT_EQ(field.set.f_avg5[4].text(), "70");
}

TEST(Standardisation, ShortestOddsStandHighest) {
    Field field;
    field.column(field.MSFlexGrid3, 10, {"15.2", "1.8", "42.0", "6.1"});
    field.analyse();
    const RunnerTable& dev = field.stats.dev_odds;
    EXPECT_GT(dev[2].number(), dev[4].number());
    EXPECT_GT(dev[4].number(), dev[1].number());
    EXPECT_GT(dev[1].number(), dev[3].number());
}

TEST(Standardisation, SumsAreThirtyTwoBitFloats) {
    StatisticsScratch scratch;
    SeriesValues s;
    s[1] = 16777216.0;  // 2^24: the next float is 2 away
    s[2] = 1.0;
    series_mean(scratch, s);
    EXPECT_EQ(scratch.stat_count, 2);
    EXPECT_EQ(scratch.stat_sum, 16777216.0f);
    EXPECT_EQ(scratch.stat_mean, 8388608.0f);

    // A value a float cannot hold fails its addition and leaves the sum as it was, but
    // is still counted.
    SeriesValues big;
    big[1] = 80;
    big[2] = 1e39;
    big[3] = 70;
    double sd = -1;
    series_mean(scratch, big);
    series_sd(scratch, big, sd);
    EXPECT_EQ(scratch.stat_sum, 150.0f);
    EXPECT_EQ(scratch.stat_count, 3);
    EXPECT_EQ(scratch.stat_mean, 50.0f);
    EXPECT_EQ(scratch.stat_sumsq, 1300.0f);
    EXPECT_DOUBLE_EQ(sd, std::sqrt(1300.0 / 3));

    // Nothing included: mean and slot stay 0 and no deviation is computed.
    SeriesValues none;
    series_mean(scratch, none);
    series_sd(scratch, none, sd);
    EXPECT_EQ(scratch.stat_mean, 0.0f);
    EXPECT_EQ(sd, 0.0);
    for (const auto& d : series_deviation(scratch, big, 0.0)) EXPECT_FALSE(d);
}

}  // namespace
}  // namespace pelko
