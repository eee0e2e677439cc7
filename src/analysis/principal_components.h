#pragma once
// Principal component analysis of the nine deviation values of every runner, on their
// correlation matrix. Its only output is what it writes into the three result grids.

#include "common/grid.h"

namespace pelko {

// Reads the runner count from column 0 of MSFlexGrid4 and the data matrix from rows 1..n,
// columns 1..9 of MSFlexGrid6; writes the contribution ratios (MSFlexGrid7), eigenvalues
// and eigenvectors (MSFlexGrid8) and component scores (MSFlexGrid9) of the components
// kept up to 95 % cumulative contribution. Expects the three grids cleared.
void principal_components(const Grid& MSFlexGrid4, const Grid& MSFlexGrid6, Grid& MSFlexGrid7,
                          Grid& MSFlexGrid8, Grid& MSFlexGrid9);

}  // namespace pelko
