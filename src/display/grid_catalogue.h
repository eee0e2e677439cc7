#pragma once
// The one catalogue of the prediction window's 22 grids: each grid's number, the caption it
// is shown under, the tab (and page or frame within it) that holds it, its designed size and
// the leading columns (horse number, bracket, name) its rows begin with. The window's tabs
// and pelko-cli take captions, places and order from here, the grids their sizes.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/per_horse_grid.h"

namespace pelko {

inline constexpr int kGridCatalogueSize = 22;

// The tabs of the window's tab control SSTab2, in their order.
enum class WindowTab { index_input, rates, computed_indexes, deviations, analysis, results };

struct WindowTabEntry {
    WindowTab tab;
    std::string_view caption;
};

inline constexpr std::array<WindowTabEntry, 6> kWindowTabs{{
    {WindowTab::index_input, "指数(入力)"},       // index input
    {WindowTab::rates, "連帯率"},                 // top-two rates
    {WindowTab::computed_indexes, "指数(計算)"},  // computed indexes
    {WindowTab::deviations, "偏差値"},            // deviation values
    {WindowTab::analysis, "多変量解析"},          // multivariate analysis
    {WindowTab::results, "予想/結果"},            // prediction and result
}};

// The columns a grid's rows begin with: none, the horse number, the horse number and the
// name, or the horse number, bracket and name.
enum class LeadingColumns { none, horse_no, horse_no_and_name, horse_no_bracket_and_name };

// The headers of the leading columns, as every grid that has them shows them.
inline constexpr std::array<ColumnHeader, 3> kLeadingColumns{{
    {"馬番", 270},   // horse number
    {"枠番", 270},   // bracket number
    {"馬名", 1600},  // horse name
}};
inline constexpr int kLeadingColumnCount = int(kLeadingColumns.size());

// `columns` after the three leading columns, as one header row.
template <std::size_t N>
constexpr std::array<ColumnHeader, N + kLeadingColumns.size()> after_leading_columns(
    const std::array<ColumnHeader, N>& columns) {
    std::array<ColumnHeader, N + kLeadingColumns.size()> row{};
    for (std::size_t i = 0; i < kLeadingColumns.size(); ++i) row[i] = kLeadingColumns[i];
    for (std::size_t i = 0; i < N; ++i) row[kLeadingColumns.size() + i] = columns[i];
    return row;
}

struct GridEntry {
    int id;                    // n of MSFlexGridn
    std::string_view caption;  // what pelko-cli heads it with: its tab, page or frame, and role
    WindowTab tab;
    std::string_view place;      // the page, frame or label within the tab; empty: the tab itself
    int rows, cols, fixed_cols;  // as designed, fixed ones included; one fixed header row
    LeadingColumns leading;
};

// Every grid, in the order of the window: its tabs in order, and within a tab its pages or
// frames in order.
const std::array<GridEntry, kGridCatalogueSize>& grid_catalogue();

// The entry of MSFlexGrid`id`; id outside 1..22 is a programming error.
const GridEntry& grid_entry(int id);

// "MSFlexGrid7": the grid's control name.
std::string grid_name(int id);

// The caption of a tab.
std::string_view tab_caption(WindowTab tab);

// The grids of a tab, or of one page or frame of it, in the window's order.
std::vector<int> grids_in(WindowTab tab);
std::vector<int> grids_in(WindowTab tab, std::string_view place);

// The pages or frames of a tab in order, each once.
std::vector<std::string_view> places_in(WindowTab tab);

}  // namespace pelko
