/*
 * Tests the Jacobi eigen-solver on a 1-based PCA workspace. find_pivot picks the largest
 * off-diagonal magnitude in the lower triangle. jacobi_diagonalise leaves eigenvalues in E and
 * unit eigenvectors as V's columns. sort_eigen_descending reorders both together.
 * write_contribution writes percentages to a grid and returns how many components reach 95 %.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/jacobi.h"
#include "analysis/pca_grids.h"
#include "common/grid.h"

namespace pelko {
namespace {

// A workspace whose correlation matrix is `r` (row-major, p x p).
PcaWorkspace with_correlations(int p, const std::vector<double>& r) {
    PcaWorkspace w;
    w.p = p;
    for (int i = 1; i <= p; ++i) {
        // Entry (i, j) reads r[(i-1)·p + (j-1)]; for p = 2, R[2][1] reads r[2].
        for (int j = 1; j <= p; ++j) w.R[i][j] = r[std::size_t((i - 1) * p + (j - 1))];
    }
    return w;
}

TEST(Jacobi, PivotIsTheFirstLargestInRowOrderOfTheLowerTriangle) {
    PcaWorkspace w;
    w.p = 3;
    w.A[2][1] = w.A[1][2] = 0.5;
    w.A[3][1] = w.A[1][3] = -0.5;
    w.A[3][2] = w.A[2][3] = 0.5;
    // Scan order is (2,1), (3,1), (3,2); all three have magnitude 0.5, so the first wins and max
    // holds the magnitude.
    JacobiPivot pivot = find_pivot(w);
    EXPECT_EQ(pivot.P, 2);
    EXPECT_EQ(pivot.Q, 1);
    EXPECT_EQ(pivot.max, 0.5);

    w.A[2][1] = w.A[1][2] = 0.25;
    pivot = find_pivot(w);
    EXPECT_EQ(pivot.P, 3);
    EXPECT_EQ(pivot.Q, 1);
}

TEST(Jacobi, PivotSkipsNoNumbersAndKeepsTheFirstOfEqualMagnitudesAcrossRows) {
    PcaWorkspace w;
    w.p = 4;
    w.A[2][1] = 0.25;
    w.A[3][1] = std::nan("");
    w.A[3][2] = -0.75;
    w.A[4][1] = 0.75;
    w.A[4][3] = -0.75;
    // The NaN at (3,1) is skipped; (3,2) reaches 0.75 before (4,1) does, so the earlier entry is
    // kept.
    JacobiPivot pivot = find_pivot(w);
    EXPECT_EQ(pivot.P, 3);
    EXPECT_EQ(pivot.Q, 2);
    EXPECT_EQ(pivot.max, 0.75);

    PcaWorkspace none;
    none.p = 3;
    none.A[2][1] = none.A[3][1] = none.A[3][2] = std::nan("");
    pivot = find_pivot(none);
    EXPECT_EQ(pivot.P, 0);
    EXPECT_LT(pivot.max, kJacobiThreshold);
}

TEST(Jacobi, EqualDiagonalRotatesByMinusFortyFiveDegrees) {
    PcaWorkspace w = with_correlations(2, {1, 1, 1, 1});
    EXPECT_EQ(jacobi_diagonalise(w), 1);
    const double h = std::sqrt(0.5);
    // Eigenvalues of [[1,1],[1,1]] are 0 and 2, left unsorted, so E[1] = 0 pairs with column (h,
    // -h).
    EXPECT_NEAR(w.E[1], 0.0, 1e-15);
    EXPECT_NEAR(w.E[2], 2.0, 1e-15);
    EXPECT_NEAR(w.V[1][1], h, 1e-15);
    EXPECT_NEAR(w.V[2][1], -h, 1e-15);
    EXPECT_NEAR(w.V[1][2], h, 1e-15);
    EXPECT_NEAR(w.V[2][2], h, 1e-15);
}

TEST(Jacobi, DiagonalisesACorrelationMatrix) {
    const int p = 4;
    const std::vector<double> r = {1.0,  0.8,  -0.3, 0.1, 0.8, 1.0, -0.5, 0.2,
                                   -0.3, -0.5, 1.0,  0.6, 0.1, 0.2, 0.6,  1.0};
    PcaWorkspace w = with_correlations(p, r);
    jacobi_diagonalise(w);
    for (int i = 2; i <= p; ++i) {
        for (int j = 1; j < i; ++j) EXPECT_LT(std::fabs(w.A[i][j]), kJacobiThreshold);
    }
    // Every column of V is a unit eigenvector of R with the eigenvalue on the diagonal.
    double trace = 0;
    for (int h = 1; h <= p; ++h) {
        double norm = 0;
        for (int i = 1; i <= p; ++i) {
            double rv = 0;
            for (int k = 1; k <= p; ++k) rv += w.R[i][k] * w.V[k][h];
            EXPECT_NEAR(rv, w.E[h] * w.V[i][h], 1e-5) << "component " << h << ", row " << i;
            norm += w.V[i][h] * w.V[i][h];
        }
        EXPECT_NEAR(norm, 1.0, 1e-12);
        trace += w.E[h];
    }
    // The eigenvalues must sum to the trace of R: four unit diagonal entries give 4.
    EXPECT_NEAR(trace, 4.0, 1e-12);
}

TEST(Jacobi, SelectionSortDescendingMovesColumnsAlong) {
    PcaWorkspace w;
    w.p = 4;
    w.E = {0, 1, 3, 1, 3};
    for (int i = 1; i <= 4; ++i) w.V[i][i] = i;  // column i marked by its entry i
    // Step 1 swaps columns 1 and 2 (first 3 at index 2), step 2 swaps columns 2 and 4, and step 3
    // finds nothing strictly larger, giving origins 2, 4, 3, 1.
    sort_eigen_descending(w);
    EXPECT_EQ(w.E, (PcaVector{0, 3, 3, 1, 1}));
    // The first 3 on the diagonal stays first; the swaps carry the first 1 to the end.
    const int expected_origin[] = {2, 4, 3, 1};
    for (int h = 1; h <= 4; ++h) {
        const int origin = expected_origin[h - 1];
        EXPECT_EQ(w.V[origin][h], origin) << "column " << h;
    }
}

TEST(Contribution, ExactlyNinetyFivePercentIsEnough) {
    PcaWorkspace w;
    w.p = 2;
    w.E = {0, 19, 1};
    Grid MSFlexGrid7(4, 10);
    // 19 of 20 is exactly 95 %, which meets the cut, so one component is written.
    EXPECT_EQ(write_contribution(w, MSFlexGrid7), 1);
    EXPECT_EQ(MSFlexGrid7.text(1, 1), "95.000");
    EXPECT_EQ(MSFlexGrid7.text(3, 1), "95.000");
    EXPECT_EQ(MSFlexGrid7.text(0, 2), "");

    // 18.9/20 = 94.5 % falls short, so a second component brings the cumulative row to 100 %.
    w.E = {0, 18.9, 1.1};
    EXPECT_EQ(write_contribution(w, MSFlexGrid7), 2);
    EXPECT_EQ(MSFlexGrid7.text(3, 1), "94.500");
    EXPECT_EQ(MSFlexGrid7.text(3, 2), "100.000");
}

}  // namespace
}  // namespace pelko
