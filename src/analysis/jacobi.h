#pragma once
// The classical Jacobi eigen-solver on the correlation matrix, and the ordering of its
// eigenvalues. The signs of the eigenvectors come from these exact rotations and decide
// the ranking downstream, so neither the pivot order nor the formulas may change.

#include "analysis/pca_workspace.h"

namespace pelko {

// Off-diagonal magnitude below which the matrix counts as diagonal.
inline constexpr double kJacobiThreshold = 1e-5;

struct JacobiPivot {
    double max = -1e35;  // largest off-diagonal magnitude found
    int P = 0;
    int Q = 0;
};

// Searches the lower triangle of A row by row; a tie keeps the first element found, so
// P > Q always. With fewer than two variables max stays at its start value.
JacobiPivot find_pivot(const PcaWorkspace& w);

// One rotation of A and V that zeroes A(P, Q); sin2 is -1 when A(P, P) = A(Q, Q).
void rotate(PcaWorkspace& w, int P, int Q);

// A := R, V := identity, then rotates until no off-diagonal entry of the lower triangle
// reaches the threshold (a correlation matrix always gets there); E := the diagonal.
// Returns the number of rotations.
int jacobi_diagonalise(PcaWorkspace& w);

// Selection sort of E, descending, carrying the columns of V; equal eigenvalues keep
// their order from the diagonal.
void sort_eigen_descending(PcaWorkspace& w);

}  // namespace pelko
