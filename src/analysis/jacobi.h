#pragma once
// The classical Jacobi eigen-solver on the correlation matrix, and the ordering of its
// eigenvalues. The signs of the eigenvectors come from these exact rotations and decide
// the ranking downstream, so neither the pivot order nor the formulas may change.

#include "analysis/pca_workspace.h"

namespace pelko {

// Off-diagonal magnitude below which the matrix counts as diagonal.
inline constexpr double kJacobiThreshold = 1e-5;

// A correlation matrix converges in a few hundred rotations; the cap only stops a matrix
// that is no correlation matrix (entries far beyond 1) from rotating for ever.
inline constexpr int kJacobiMaxRotations = 100000;

// A := R, V := identity, then rotates until no off-diagonal entry of the lower triangle
// reaches the threshold; E := the diagonal. Returns the number of rotations.
int jacobi_diagonalise(PcaWorkspace& w);

// Selection sort of E, descending, carrying the columns of V; equal eigenvalues keep
// their order from the diagonal.
void sort_eigen_descending(PcaWorkspace& w);

}  // namespace pelko
