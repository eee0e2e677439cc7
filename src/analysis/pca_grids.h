#pragma once
// The grids the principal component analysis writes: contribution ratios (MSFlexGrid7),
// eigenvalues and eigenvectors (MSFlexGrid8) and component scores (MSFlexGrid9).

#include <string>
#include <string_view>

#include "analysis/pca_workspace.h"
#include "common/grid.h"

namespace pelko {

// "第" + h + suffix: the column header of the h-th component ("第1番目", "第1主成分").
std::string ordinal_header(int h, std::string_view suffix);

// Contribution and cumulative contribution of components 1..p, up to the first whose
// cumulative contribution reaches 95 %. Returns that component's number, 0 when none does.
int write_contribution(const PcaWorkspace& w, Grid& MSFlexGrid7);

// Eigenvalues and unscaled eigenvectors of the kept components 1..m.
void write_eigen_grid(const PcaWorkspace& w, Grid& MSFlexGrid8);

// Runner ordinals 1..n and the scores of the kept components 1..m.
void write_score_grid(const PcaWorkspace& w, Grid& MSFlexGrid9);

}  // namespace pelko
