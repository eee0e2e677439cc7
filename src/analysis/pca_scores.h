#pragma once
// The component scores: the eigenvectors of the kept components scaled back to the
// data's units, and each runner's projection onto them.

#include "analysis/pca_workspace.h"

namespace pelko {

// Divides row i of the kept eigenvectors by the sample standard deviation of variable i
// (a variable without spread keeps its row), then score(k, h) := sum of V(i, h) X(k, i)
// minus sum of V(i, h) M(i), for runners 1..n and components 1..m.
void compute_scores(PcaWorkspace& w);

}  // namespace pelko
