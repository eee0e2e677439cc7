#pragma once
// The first steps of the principal component analysis: the runner and variable counts,
// the data matrix read from the analysis-target grid, and its correlation matrix.

#include "analysis/pca_workspace.h"
#include "common/grid.h"

namespace pelko {

// n: rows 1..18 of column 0 of MSFlexGrid4 holding a non-zero horse number.
int count_pca_runners(const Grid& MSFlexGrid4);

// p: the highest column 1..9 of MSFlexGrid6 with a non-zero cell in rows 1..18.
int count_pca_variables(const Grid& MSFlexGrid6);

// Fills n, p, X, M, S and R of a zeroed workspace from the two grids.
void load_correlation_matrix(const Grid& MSFlexGrid4, const Grid& MSFlexGrid6, PcaWorkspace& w);

}  // namespace pelko
