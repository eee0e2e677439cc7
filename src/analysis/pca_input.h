#pragma once
// The first steps of the principal component analysis: the runner and variable counts,
// the data matrix read from the analysis-target grid, and its correlation matrix.

#include "analysis/pca_workspace.h"
#include "common/grid.h"

namespace pelko {

// Fills n, p, X, M, S and R of a zeroed workspace from the two grids: n counts the
// non-zero horse numbers in rows 1..18 of column 0 of MSFlexGrid4, p is the highest
// column 1..9 of MSFlexGrid6 with a non-zero cell in rows 1..18.
void load_correlation_matrix(const Grid& MSFlexGrid4, const Grid& MSFlexGrid6, PcaWorkspace& w);

}  // namespace pelko
