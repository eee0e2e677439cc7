/*
 * Tests derive_features, which reads each runner row's five index cells from MSFlexGrid3 and
 * writes five features into the working set. These are the averages over five and three races, the
 * last index, and the highest over five and three. The Race helper fills a row with a horse
 * number, its index cells and its odds, and each FeatureCase gives the expected feature texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "race/feature_derivation.h"

namespace pelko {
namespace {

// The five index cells of one row, fifth-last race first (grid columns 3 to 7).
using Indexes = std::array<std::string, 5>;

struct Race {
    RaceWorkingSet set;
    Grid MSFlexGrid3{19, 12};

    // The odds default to "12.3", so the row is not starred out.
    void runner(int r, const Indexes& indexes, const std::string& odds = "12.3") {
        set.horse_no[r] = CellValue(std::to_string(r));
        for (int j = 0; j < 5; ++j) MSFlexGrid3.set_text(r, 3 + j, indexes[j]);
        MSFlexGrid3.set_text(r, 10, odds);
    }
    std::array<std::string, 5> features(int r) const {
        return {set.f_avg5[r].text(), set.f_avg3[r].text(), set.f_last[r].text(),
                set.f_max5[r].text(), set.f_max3[r].text()};
    }
};

struct FeatureCase {
    const char* what;
    Indexes indexes;
    std::array<std::string, 5> features;  // f_avg5, f_avg3, f_last, f_max5, f_max3
};

class FeatureDerivation : public testing::TestWithParam<FeatureCase> {};

TEST_P(FeatureDerivation, DerivesTheFiveFeatures) {
    Race race;
    race.runner(1, GetParam().indexes);
    derive_features(race.set, race.MSFlexGrid3);
    EXPECT_EQ(race.features(1), GetParam().features) << GetParam().what;
}

// In the first case zeros count as no race. The five-race average of 80, 90 and 85 is 85. The
// three-race average of 90 and 85 is 87.5, rounded to 88. The last is 85, from column 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeatureDerivation,
    testing::Values(
        FeatureCase{"zeros are races without an index",
                    {"80", "0", "90", "85", "0"},
                    {"85", "88", "85", "90", "90"}},
        FeatureCase{"all empty", {"", "", "", "", ""}, {"", "", "", "", ""}},
        FeatureCase{
            "shared highest value", {"70", "92", "80", "92", "60"}, {"79", "77", "60", "92", "92"}},
        FeatureCase{"halves round away from zero",
                    {"", "", "", "80", "81"},
                    {"81", "81", "81", "81", "81"}},
        FeatureCase{
            "a typed index is rounded", {"", "", "", "", "79.6"}, {"80", "80", "80", "80", "80"}},
        FeatureCase{"text without a number counts as 0",
                    {"abc", "*", "", "x9", "70"},
                    {"70", "70", "70", "70", "70"}},
        FeatureCase{"text after a number is kept as typed",
                    {"", "", "", "", "85abc"},
                    {"85", "85", "85abc", "85abc", "85abc"}},
        FeatureCase{"only older races", {"75", "65", "", "", ""}, {"70", "", "65", "75", ""}}),
    [](const testing::TestParamInfo<FeatureCase>& info) { return std::to_string(info.index); });

TEST(FeatureDerivationRows, ExcludedRunnerGetsStarsAndOtherRowsAreUntouched) {
    Race race;
    race.runner(1, {"80", "85", "90", "95", "99"}, "*");
    race.runner(2, {"80", "85", "90", "95", "99"}, " *");  // not exactly "*"
    // Row 3 has index cells but no horse number: its features stay as they were.
    for (int j = 3; j <= 7; ++j) race.MSFlexGrid3.set_text(3, j, "90");
    // A value set before the call shows that a row without a horse number is skipped.
    race.set.f_avg5[3] = CellValue("old");

    derive_features(race.set, race.MSFlexGrid3);

    EXPECT_EQ(race.features(1), (std::array<std::string, 5>{"*", "*", "*", "*", "*"}));
    // Row 2 is computed: 449 / 5 = 89.8 gives 90, and 284 / 3 ≈ 94.7 gives 95.
    EXPECT_EQ(race.features(2), (std::array<std::string, 5>{"90", "95", "99", "99", "99"}));
    EXPECT_EQ(race.set.f_avg5[3].text(), "old");
    EXPECT_TRUE(race.set.f_last[3].is_empty_state());
    // A starred row still has its index cells copied into idx_matrix: row 1, column 5 holds "90".
    EXPECT_EQ(race.set.idx_matrix[1][5].text(), "90");
    EXPECT_EQ(race.set.row_idx, 19);
}

TEST(FeatureDerivationRows, ReanalysisOfClearedIndexesKeepsLastAndBest) {
    Race race;
    race.runner(1, {"80", "70", "60", "50", "40"});
    derive_features(race.set, race.MSFlexGrid3);
    for (int j = 3; j <= 7; ++j) race.MSFlexGrid3.set_text(1, j, "");

    derive_features(race.set, race.MSFlexGrid3);

    // The averages become empty; the passes that set nothing leave the earlier values.
    EXPECT_EQ(race.features(1), (std::array<std::string, 5>{"", "", "40", "80", "60"}));
}

}  // namespace
}  // namespace pelko
