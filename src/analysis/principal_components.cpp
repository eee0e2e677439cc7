/*
 * Runs one analysis on a stack workspace: the correlation matrix, its Jacobi diagonalisation and
 * descending sort, then the grids.
 */
#include "analysis/principal_components.h"

#include "analysis/jacobi.h"
#include "analysis/pca_grids.h"
#include "analysis/pca_input.h"
#include "analysis/pca_scores.h"
#include "analysis/pca_workspace.h"

namespace pelko {

void principal_components(const Grid& MSFlexGrid4, const Grid& MSFlexGrid6, Grid& MSFlexGrid7,
                          Grid& MSFlexGrid8, Grid& MSFlexGrid9) {
    PcaWorkspace w;
    load_correlation_matrix(MSFlexGrid4, MSFlexGrid6, w);
    jacobi_diagonalise(w);
    sort_eigen_descending(w);
    w.m = write_contribution(w, MSFlexGrid7);
    // Written before compute_scores rescales V, so this grid shows the unscaled eigenvectors.
    write_eigen_grid(w, MSFlexGrid8);
    compute_scores(w);
    write_score_grid(w, MSFlexGrid9);
}

}  // namespace pelko
