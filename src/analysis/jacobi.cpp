#include "analysis/jacobi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace pelko {

JacobiPivot find_pivot(const PcaWorkspace& w) {
    // Each row's largest magnitude on its own, so the rows' comparisons need not wait on
    // each other; then the first row holding the largest of all, and the first element of
    // that row that has it: the element one scan keeping the first strict maximum ends on.
    std::array<double, kPcaVariables + 1> row_max{};
    for (int i = 2; i <= w.p; ++i) {
        double largest = JacobiPivot{}.max;
        for (int j = 1; j < i; ++j) largest = std::max(largest, std::fabs(w.A[i][j]));
        row_max[i] = largest;
    }
    JacobiPivot pivot;
    for (int i = 2; i <= w.p; ++i) {
        if (row_max[i] > pivot.max) {
            pivot.max = row_max[i];
            pivot.P = i;
        }
    }
    for (int j = 1; j < pivot.P; ++j) {
        if (std::fabs(w.A[pivot.P][j]) == pivot.max) {
            pivot.Q = j;
            break;
        }
    }
    return pivot;
}

void rotate(PcaWorkspace& w, int P, int Q) {
    auto& A = w.A;
    auto& V = w.V;
    const double a = A[P][Q];
    const double alpha = (A[P][P] + A[Q][Q]) / 2;
    const double beta = (A[P][P] - A[Q][Q]) / 2;
    const double gamma = std::sqrt(beta * beta + a * a);
    const double cos2 = std::fabs(beta) / gamma;
    const double sign_beta = beta > 0 ? 1.0 : (beta < 0 ? -1.0 : 0.0);
    const double sin2 = beta == 0 ? -1.0 : -sign_beta * a / gamma;
    const double cs = std::sqrt((1 + cos2) / 2);
    const double sn = sin2 / (2 * cs);
    for (int k = 1; k <= w.p; ++k) {
        const double vkp = V[k][P];
        const double vkq = V[k][Q];
        V[k][P] = cs * vkp - sn * vkq;
        V[k][Q] = sn * vkp + cs * vkq;
        // The pivot block itself is set from the invariants below.
        if (k == P || k == Q) continue;
        const double akp = A[k][P];
        const double akq = A[k][Q];
        A[k][P] = cs * akp - sn * akq;
        A[P][k] = A[k][P];
        A[k][Q] = sn * akp + cs * akq;
        A[Q][k] = A[k][Q];
    }
    const double gamma_pivot = cos2 * beta - sin2 * a;
    A[P][P] = alpha + gamma_pivot;
    A[Q][Q] = alpha - gamma_pivot;
    A[P][Q] = 0;
    A[Q][P] = 0;
}

int jacobi_diagonalise(PcaWorkspace& w) {
    for (int i = 1; i <= w.p; ++i) {
        for (int j = 1; j <= w.p; ++j) {
            w.A[i][j] = w.R[i][j];
            w.V[i][j] = i == j ? 1.0 : 0.0;
        }
    }
    int rotations = 0;
    for (JacobiPivot pivot = find_pivot(w); pivot.max >= kJacobiThreshold; pivot = find_pivot(w)) {
        rotate(w, pivot.P, pivot.Q);
        ++rotations;
    }
    for (int i = 1; i <= w.p; ++i) w.E[i] = w.A[i][i];
    return rotations;
}

void sort_eigen_descending(PcaWorkspace& w) {
    for (int i = 1; i <= w.p - 1; ++i) {
        int best = i;
        for (int j = i + 1; j <= w.p; ++j) {
            if (w.E[best] < w.E[j]) best = j;
        }
        if (best == i) continue;
        std::swap(w.E[i], w.E[best]);
        for (int k = 1; k <= w.p; ++k) std::swap(w.V[k][i], w.V[k][best]);
    }
}

}  // namespace pelko
