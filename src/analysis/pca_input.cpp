#include "analysis/pca_input.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "analysis/finite_store.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// Numeric values of rows 1..18, columns 1..9 of the analysis-target grid, and whether the
// whole text of each cell is a number, read once.
struct CellNumbers {
    std::array<std::array<double, kPcaVariables + 1>, kPcaRunners + 1> value{};
    std::array<std::array<bool, kPcaVariables + 1>, kPcaRunners + 1> number_text{};
};

CellNumbers read_cell_numbers(const Grid& MSFlexGrid6) {
    CellNumbers cells;
    for (int r = 1; r <= kPcaRunners; ++r) {
        for (int j = 1; j <= kPcaVariables; ++j) {
            const std::string& text = MSFlexGrid6.text(r, j);
            if (std::optional<double> plain = plain_number(text)) {
                cells.value[r][j] = *plain;
                cells.number_text[r][j] = true;
            } else {
                cells.value[r][j] = numeric_value(text);
                cells.number_text[r][j] = is_number_text(text);
            }
        }
    }
    return cells;
}

int last_non_zero_column(const CellNumbers& cells) {
    int p = 0;
    for (int j = 1; j <= kPcaVariables; ++j) {
        for (int r = 1; r <= kPcaRunners; ++r) {
            if (cells.value[r][j] != 0) p = j;
        }
    }
    return p;
}

// Rows 1..n are the runners; cells whose whole text is no number (or overflows) enter as 0.
void read_data_matrix(const CellNumbers& cells, PcaWorkspace& w) {
    for (int k = 1; k <= w.n; ++k) {
        for (int j = 1; j <= w.p; ++j) {
            if (cells.value[k][j] != 0 && cells.number_text[k][j]) {
                store_finite(w.X[k][j], cells.value[k][j]);
            }
        }
    }
}

void compute_means(PcaWorkspace& w) {
    for (int j = 1; j <= w.p; ++j) {
        double sum = 0.0;
        for (int k = 1; k <= w.n; ++k) sum += w.X[k][j];
        store_finite(w.M[j], sum / w.n);
    }
}

// Divisor n - 1: with one runner every covariance fails and stays 0. Products commute
// exactly, so S(b, a) is S(a, b) to the bit and is copied rather than summed again.
void compute_covariances(PcaWorkspace& w) {
    for (int a = 1; a <= w.p; ++a) {
        for (int b = a; b <= w.p; ++b) {
            double sum = 0.0;
            for (int k = 1; k <= w.n; ++k) sum += (w.X[k][a] - w.M[a]) * (w.X[k][b] - w.M[b]);
            store_finite(w.S[a][b], sum / (w.n - 1));
            w.S[b][a] = w.S[a][b];
        }
    }
}

// A variable without spread divides by zero: its row and column stay 0. Symmetric as S.
void compute_correlations(PcaWorkspace& w) {
    for (int a = 1; a <= w.p; ++a) {
        for (int b = a; b <= w.p; ++b) {
            store_finite(w.R[a][b], w.S[a][b] / (std::sqrt(w.S[a][a]) * std::sqrt(w.S[b][b])));
            w.R[b][a] = w.R[a][b];
        }
    }
}

int count_pca_runners(const Grid& MSFlexGrid4) {
    int n = 0;
    for (int r = 1; r <= kPcaRunners; ++r) {
        if (numeric_value(MSFlexGrid4.text(r, 0)) != 0) ++n;
    }
    return n;
}

}  // namespace

void load_correlation_matrix(const Grid& MSFlexGrid4, const Grid& MSFlexGrid6, PcaWorkspace& w) {
    const CellNumbers cells = read_cell_numbers(MSFlexGrid6);
    w.n = count_pca_runners(MSFlexGrid4);
    w.p = last_non_zero_column(cells);
    read_data_matrix(cells, w);
    compute_means(w);
    compute_covariances(w);
    compute_correlations(w);
}

}  // namespace pelko
