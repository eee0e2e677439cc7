#include "analysis/pca_scores.h"

#include <cmath>

#include "analysis/finite_store.h"

namespace pelko {

void compute_scores(PcaWorkspace& w) {
    for (int i = 1; i <= w.p; ++i) {
        const double d = std::sqrt(w.S[i][i]);
        for (int h = 1; h <= w.m; ++h) store_finite(w.V[i][h], w.V[i][h] / d);
    }
    // Two sums subtracted at the end: a runner at the means scores exactly 0.
    for (int h = 1; h <= w.m; ++h) {
        for (int k = 1; k <= w.n; ++k) {
            double data_sum = 0.0;
            double mean_sum = 0.0;
            for (int i = 1; i <= w.p; ++i) {
                data_sum += w.V[i][h] * w.X[k][i];
                mean_sum += w.V[i][h] * w.M[i];
            }
            store_finite(w.score[k][h], data_sum - mean_sum);
        }
    }
}

}  // namespace pelko
