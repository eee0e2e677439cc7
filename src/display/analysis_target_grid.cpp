#include "display/analysis_target_grid.h"

#include <string>

#include "display/colour_bands.h"
#include "display/per_horse_grid.h"

namespace pelko {
namespace {

constexpr int kFeatureCount = 9;

// Column of MSFlexGrid4 that column k of MSFlexGrid6 mirrors.
int source_column(int k) { return k == 0 ? 0 : k + 2; }

}  // namespace

void show_analysis_target_header(const Grid& MSFlexGrid4, Grid& MSFlexGrid6) {
    for (int k = 0; k <= kFeatureCount; ++k) {
        MSFlexGrid6.set_text(0, k, MSFlexGrid4.text(0, source_column(k)));
        MSFlexGrid6.set_col_width(k, k == 0 ? 270 : 450);
    }
    MSFlexGrid6.set_row_height(0, kHeaderRowHeight);
}

void show_analysis_target_grid(const RaceWorkingSet& set, const Grid& MSFlexGrid4,
                               Grid& MSFlexGrid6) {
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r)) continue;
        for (int k = 0; k <= kFeatureCount; ++k) {
            const std::string& t = MSFlexGrid4.text(r, source_column(k));
            // An excluded runner contributes zero; a missing value sits at the centre.
            MSFlexGrid6.set_text(r, k, t == "*" ? "0.0" : t.empty() ? "50.0" : t);
        }
    }
    colour_band_columns(MSFlexGrid6, 1, kFeatureCount, kDeviationBands);
}

}  // namespace pelko
