/*
 * Writes a finished principal component analysis into three grids: contribution ratios,
 * eigenvalues with eigenvectors, and component scores. Each writer only reads the workspace. The
 * value write_contribution returns becomes the kept count m, which bounds the columns of the two
 * later grids. Columns are component numbers headed by ordinal_header, and row 0 and column 0 hold
 * the labels.
 */
#include "analysis/pca_grids.h"

#include <array>
#include <cmath>

#include "analysis/finite_store.h"
#include "common/display_mask.h"

namespace pelko {
namespace {

// Row labels of the eigenvector table, one per variable.
constexpr std::array<std::string_view, 9> kVariableLabels = {
    "① 5走平均",  "② 3走平均",    "③ 1走前",  "④ 5走最高", "⑤ 3走最高",
    "⑥ 馬連帯率", "⑦ 騎手連帯率", "⑧ オッズ", "⑨ 調教"};

// A ratio whose division fails (total 0) leaves its cell empty.
void set_ratio(Grid& grid, int row, int col, double ratio) {
    if (std::isfinite(ratio)) grid.set_text(row, col, format_mask(ratio, "##0.000"_mask));
}

}  // namespace

std::string ordinal_header(int h, std::string_view suffix) {
    std::string text = "第";
    text += std::to_string(h);  // what "#" prints for a component number
    text += suffix;
    return text;
}

int write_contribution(const PcaWorkspace& w, Grid& MSFlexGrid7) {
    MSFlexGrid7.set_text(1, 0, "寄与率(%)");  // contribution ratio
    MSFlexGrid7.set_col_width(0, 1300);
    MSFlexGrid7.set_text(3, 0, "累積寄与率(%)");  // cumulative contribution ratio
    double total = 0.0;
    // The total of all p eigenvalues; when it is 0, every ratio divides by zero and set_ratio
    // leaves those cells empty.
    for (int h = 1; h <= w.p; ++h) total += w.E[h];
    double cum = 0.0;
    for (int h = 1; h <= w.p; ++h) {
        MSFlexGrid7.set_text(0, h, ordinal_header(h, "番目"));
        MSFlexGrid7.set_col_width(h, 800);
        set_ratio(MSFlexGrid7, 1, h, 100 * w.E[h] / total);
        store_finite(cum, cum + w.E[h] / total);
        set_ratio(MSFlexGrid7, 3, h, 100 * cum);
        // Example: eigenvalues 6, 3 and 1 give ratios 60, 30 and 10 and cumulative values 60, 90
        // and 100, so the loop stops at h = 3; columns after the returned component stay
        // unwritten.
        if (100 * cum >= 95) return h;
    }
    return 0;
}

void write_eigen_grid(const PcaWorkspace& w, Grid& MSFlexGrid8) {
    MSFlexGrid8.set_text(1, 0, "固有値");  // eigenvalue
    MSFlexGrid8.set_col_width(0, 1300);
    MSFlexGrid8.set_text(3, 0, "固有ベクトル");  // eigenvector
    for (int h = 1; h <= w.m; ++h) {
        MSFlexGrid8.set_text(0, h, ordinal_header(h, "番目"));
        MSFlexGrid8.set_col_width(h, 800);
        MSFlexGrid8.set_text(1, h, format_mask(w.E[h], "###0.000"_mask));
    }
    // All nine labels are written even when p is smaller, while the eigenvector rows only run to
    // p.
    for (int j = 1; j <= 9; ++j) {
        MSFlexGrid8.set_text(3 + j, 0, std::string(kVariableLabels[std::size_t(j - 1)]));
    }
    for (int h = 1; h <= w.m; ++h) {
        for (int j = 1; j <= w.p; ++j) {
            MSFlexGrid8.set_text(3 + j, h, format_mask(w.V[j][h], "###0.000"_mask));
        }
    }
}

void write_score_grid(const PcaWorkspace& w, Grid& MSFlexGrid9) {
    for (int k = 1; k <= w.n; ++k) {
        MSFlexGrid9.set_text(k, 0, std::to_string(k));
        // Column 0's width is set on every pass; with n = 0 neither the rows nor the width are
        // written.
        MSFlexGrid9.set_col_width(0, 270);
    }
    for (int h = 1; h <= w.m; ++h) {
        MSFlexGrid9.set_text(0, h, ordinal_header(h, "主成分"));
        MSFlexGrid9.set_col_width(h, 600);
        for (int k = 1; k <= w.n; ++k) {
            MSFlexGrid9.set_text(k, h, format_mask(w.score[k][h], "###0.000"_mask));
        }
    }
}

}  // namespace pelko
