#include <gtest/gtest.h>

#include <cmath>

#include "analysis/principal_components.h"
#include "pca_fixture.h"

namespace pelko {
namespace {

using testing::PcaGrids;
using Texts = std::vector<std::string>;

TEST(PrincipalComponents, PerfectlyCorrelatedPairKeepsOneComponent) {
    PcaGrids g({{"60.0", "55.0"}, {"50.0", "50.0"}, {"40.0", "45.0"}});
    g.run();

    EXPECT_EQ(g.MSFlexGrid7.text(1, 0), "寄与率(%)");
    EXPECT_EQ(g.MSFlexGrid7.text(3, 0), "累積寄与率(%)");
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 0, 1, 2), (Texts{"第1番目", ""}));
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid7, 1, 1, 3), (Texts{"100.000", "", "100.000"}));
    EXPECT_EQ(g.MSFlexGrid7.col_width(0), 1300);
    EXPECT_EQ(g.MSFlexGrid7.col_width(1), 800);
    EXPECT_EQ(g.MSFlexGrid7.col_width(2), std::nullopt);

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid8, 1, 0, 5),
              (Texts{"第1番目", "2.000", "", "", "0.707", "0.707"}));
    EXPECT_EQ(g.MSFlexGrid8.text(0, 2), "");
    EXPECT_EQ(g.MSFlexGrid8.text(6, 1), "");

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 0, 1, 4), (Texts{"1", "2", "3", ""}));
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 1, 0, 4),
              (Texts{"第1主成分", "1.414", "0.000", "-1.414", ""}));
    EXPECT_EQ(g.MSFlexGrid9.text(1, 2), "");
    EXPECT_EQ(g.MSFlexGrid9.col_width(0), 270);
    EXPECT_EQ(g.MSFlexGrid9.col_width(1), 600);
}

TEST(PrincipalComponents, ThreeVariablesKeepTheSignsOfTheRotations) {
    // Every mean is 50; the deviations are (12, 0, -12, 0), (5, 2, -7, 0), (-2, 0, 2, 0).
    // Covariances (divisor n - 1 = 3): S11 = 288/3 = 96, S22 = 78/3 = 26, S33 = 8/3,
    // S12 = 144/3 = 48, S13 = -48/3 = -16, S23 = -24/3 = -8. Correlations: r12 = 48/√2496 =
    // √(12/13) = 0.96077 = r, r13 = -16/√256 = -1, r23 = -8/√(208/3) = -r.
    // An eigenvector (a, b, -a) of R turns R into [[2, r], [2r, 1]]: λ² - 3λ + 2 - 2r² = 0,
    // λ1 = (3 + √(1 + 8r²))/2 = (3 + √(109/13))/2 = 2.948, the rest (0.052 and, for
    // (1, 0, 1), 0) under the 95 % already reached: 2.948/3 = 98.260 %, one component kept.
    // b/a = (λ1 - 2)/r = 0.98650 and 2a² + b² = 1: a = 0.580, b = 0.572, -a = -0.580.
    // Scores: the vector divided by √S_ii is (0.05919, 0.11220, -0.35514); runner 1 scores
    // 12·0.05919 + 5·0.11220 + (-2)·(-0.35514) = 1.982, runner 2 2·0.11220 = 0.224, runner 3
    // -12·0.05919 - 7·0.11220 + 2·(-0.35514) = -2.206, runner 4 (all at the means) 0.
    PcaGrids g({{"62.0", "55.0", "48.0"},
                {"50.0", "52.0", "50.0"},
                {"38.0", "43.0", "52.0"},
                {"50.0", "50.0", "50.0"}});
    g.run();

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid7, 1, 1, 3), (Texts{"98.260", "", "98.260"}));
    EXPECT_EQ(g.MSFlexGrid7.text(0, 2), "");
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid8, 1, 1, 7),
              (Texts{"2.948", "", "", "0.580", "0.572", "-0.580", ""}));
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 1, 1, 4),
              (Texts{"1.982", "0.224", "-2.206", "0.000"}));
}

TEST(PrincipalComponents, VariableLabelsAndCountFromTheLastNonZeroColumn) {
    // Column 9 empty, column 2 constant: p = 8 and the constant column stays in.
    PcaGrids g({{"60.0", "50.0", "41.0", "55.0", "52.0", "47.0", "61.0", "58.0"},
                {"45.0", "50.0", "57.0", "44.0", "49.0", "51.0", "40.0", "46.0"},
                {"52.0", "50.0", "50.0", "61.0", "43.0", "60.0", "50.0", "39.0"},
                {"43.0", "50.0", "52.0", "40.0", "56.0", "42.0", "49.0", "57.0"}});
    g.run();

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid8, 0, 1, 12),
              (Texts{"固有値", "", "固有ベクトル", "① 5走平均", "② 3走平均", "③ 1走前", "④ 5走最高",
                     "⑤ 3走最高", "⑥ 馬連帯率", "⑦ 騎手連帯率", "⑧ オッズ", "⑨ 調教"}));
    EXPECT_NE(g.MSFlexGrid8.text(11, 1), "");      // eighth variable
    EXPECT_EQ(g.MSFlexGrid8.text(12, 1), "");      // no ninth
    EXPECT_EQ(g.MSFlexGrid8.text(5, 1), "0.000");  // the constant column has no weight
    // Components are kept up to the first whose cumulative contribution reaches 95 %.
    int kept = 0;
    while (kept < 9 && !g.MSFlexGrid7.text(3, kept + 1).empty()) ++kept;
    ASSERT_GE(kept, 2);
    EXPECT_GE(std::stod(g.MSFlexGrid7.text(3, kept)), 95.0);
    EXPECT_LT(std::stod(g.MSFlexGrid7.text(3, kept - 1)), 95.0);
    EXPECT_EQ(g.MSFlexGrid8.text(1, kept + 1), "");
    // Seven varying variables: the eigenvalues add up to 7.
    const double ratio = std::stod(g.MSFlexGrid7.text(1, 1)) / 100;
    EXPECT_NEAR(std::stod(g.MSFlexGrid8.text(1, 1)), 7 * ratio, 0.001);
}

TEST(PrincipalComponents, TwoRunnersPutEverythingOnTheFirstComponent) {
    PcaGrids g({{"60.0", "40.0", "55.0"}, {"40.0", "60.0", "50.0"}});
    g.run();

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid7, 1, 1, 3), (Texts{"100.000", "", "100.000"}));
    EXPECT_EQ(g.MSFlexGrid8.text(1, 1), "3.000");
    EXPECT_EQ(g.MSFlexGrid8.text(0, 2), "");
    const double first = std::stod(g.MSFlexGrid9.text(1, 1));
    EXPECT_NE(first, 0.0);
    EXPECT_EQ(first, -std::stod(g.MSFlexGrid9.text(2, 1)));
}

TEST(PrincipalComponents, OneRunnerWritesLabelsAndNoComponent) {
    PcaGrids g({{"62.0", "55.0", "48.0"}});
    g.run();

    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 0, 1, 4), (Texts{"第1番目", "第2番目", "第3番目", ""}));
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 1, 1, 3), (Texts{"", "", ""}));
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 3, 1, 4), (Texts{"0.000", "0.000", "0.000", ""}));
    EXPECT_EQ(g.MSFlexGrid8.text(1, 0), "固有値");
    EXPECT_EQ(g.MSFlexGrid8.text(12, 0), "⑨ 調教");
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid8, 0, 1, 9), Texts(9));
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid8, 4, 1, 9), Texts(9));
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 0, 1, 2), (Texts{"1", ""}));
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid9, 0, 0, 10), Texts(11));
}

TEST(PrincipalComponents, NoRunnerWritesOnlyTheLabels) {
    PcaGrids g({{"62.0", "55.0"}, {"50.0", "52.0"}});
    g.MSFlexGrid4.set_text(1, 0, "");
    g.MSFlexGrid4.set_text(2, 0, "*");
    g.run();

    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 3, 1, 3), (Texts{"0.000", "0.000", ""}));
    EXPECT_EQ(g.MSFlexGrid8.text(4, 0), "① 5走平均");
    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 0, 1, 18), Texts(18));
    EXPECT_EQ(g.MSFlexGrid9.col_width(0), std::nullopt);
}

TEST(PrincipalComponents, ConstantFieldHasNoContribution) {
    // Deviation values that had no spread all read "50.0": every eigenvalue is 0.
    PcaGrids g({{"50.0", "50.0"}, {"50.0", "50.0"}, {"50.0", "50.0"}});
    g.run();

    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 1, 1, 2), (Texts{"", ""}));
    EXPECT_EQ(PcaGrids::row(g.MSFlexGrid7, 3, 1, 2), (Texts{"0.000", "0.000"}));
    EXPECT_EQ(g.MSFlexGrid9.text(0, 1), "");
}

TEST(PrincipalComponents, RowsOneToNAreTheRunnersWhateverTheirHorseNumber) {
    // Row 2 has no horse number but row 4 has: n = 3 and rows 1 to 3 are analysed.
    PcaGrids g({{"60.0", "55.0"}, {"50.0", "50.0"}, {"40.0", "45.0"}, {"99.0", "10.0"}});
    g.MSFlexGrid4.set_text(2, 0, "");
    g.run();

    EXPECT_EQ(PcaGrids::column(g.MSFlexGrid9, 1, 1, 4), (Texts{"1.414", "0.000", "-1.414", ""}));
}

TEST(PrincipalComponents, CellsWithoutAWholeNumberEnterAsZero) {
    // An excluded runner's "0.0", a "*" and texts typed in by hand: "abc" reads 0 and
    // "12abc" does not convert as a whole, so all of these rows enter as zeros.
    const Texts zero_rows[] = {{"0.0", "0.0"}, {"*", "*"}, {"abc", ""}, {"12abc", "0"}};
    for (const Texts& zero : zero_rows) {
        PcaGrids g({{"60.0", "55.0"}, {"50.0", "52.0"}, {"40.0", "45.0"}, zero});
        PcaGrids reference({{"60.0", "55.0"}, {"50.0", "52.0"}, {"40.0", "45.0"}, {"0", "0"}});
        g.run();
        reference.run();
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(g.MSFlexGrid9.text(k, 1), reference.MSFlexGrid9.text(k, 1)) << zero[0];
        }
        // The zero row lies far below the others: the outlier of the first component.
        const double outlier = std::fabs(std::stod(g.MSFlexGrid9.text(4, 1)));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_GT(outlier, std::fabs(std::stod(g.MSFlexGrid9.text(k, 1))));
        }
    }
}

}  // namespace
}  // namespace pelko
