/*
 * Holds the window's grids as one constant table in window order and answers lookups on it: an
 * entry by grid number, a control name, a tab caption, and the grids or places of a tab. A
 * number-to-position index is built at compile time from the same table, so grid_entry is two
 * array reads. The list lookups scan the table in order and so return results in the window's
 * order.
 */
#include "display/grid_catalogue.h"

#include <algorithm>

namespace pelko {
namespace {

using enum WindowTab;
// Short aliases keep each catalogue row on one line.
constexpr LeadingColumns kNone = LeadingColumns::none;
constexpr LeadingColumns kHorse = LeadingColumns::horse_no;
constexpr LeadingColumns kHorseName = LeadingColumns::horse_no_and_name;
constexpr LeadingColumns kAll = LeadingColumns::horse_no_bracket_and_name;

// Fields are id, caption, tab, place, rows, cols, fixed columns and leading columns; rows and cols
// count the fixed ones. For example, {7, "寄与率", ..., 4, 10, 1, kNone} is MSFlexGrid7 with a header
// row and three data rows. Each id from 1 to 22 appears exactly once.
constexpr std::array<GridEntry, kGridCatalogueSize> kCatalogue{{
    {3, "指数(入力)", index_input, "", 19, 12, 1, kAll},
    {12, "連帯率 馬", rates, "馬", 19, 7, 1, kHorseName},
    {2, "連帯率 騎手", rates, "騎手", 19, 7, 1, kHorse},
    {1, "指数(計算)", computed_indexes, "", 19, 8, 1, kAll},
    {4, "偏差値", deviations, "", 19, 12, 1, kAll},
    {7, "寄与率", analysis, "寄与率", 4, 10, 1, kNone},
    {8, "固有値", analysis, "固有値", 13, 10, 1, kNone},
    {9, "主成分得点", analysis, "主成分得点", 19, 11, 1, kHorse},
    {10, "主成分得点 合計", analysis, "主成分得点", 19, 2, 1, kHorse},
    {17, "主成分得点 最高", analysis, "主成分得点", 19, 2, 1, kHorse},
    {5, "主成分偏差値", analysis, "主成分偏差値", 19, 10, 1, kHorse},
    {11, "主成分偏差値 合計", analysis, "主成分偏差値", 19, 2, 1, kHorse},
    {6, "分析対象", analysis, "分析対象", 19, 10, 1, kHorse},
    {15, "予想", results, "予想", 19, 9, 1, kAll},
    {19, "予想 標準偏差", results, "予想", 3, 2, 1, kNone},
    {22, "予想 買い目", results, "予想", 19, 2, 0, kNone},
    {13, "結果 着順", results, "結果", 19, 2, 1, kHorse},
    {21, "結果 単勝", results, "結果", 4, 2, 0, kNone},
    {20, "結果 複勝", results, "結果", 6, 2, 0, kNone},
    {18, "結果 枠連", results, "結果", 4, 3, 0, kNone},
    {14, "結果 馬連", results, "結果", 4, 3, 0, kNone},
    {16, "結果 ワイド", results, "結果", 4, 3, 0, kNone},
}};

// Entry index by grid number, 1..22.
constexpr std::array<std::size_t, kGridCatalogueSize + 1> kIndexOfId = [] {
    // Value-initialised, so slot 0, which no id uses, stays 0, as would any id left out of the
    // table.
    std::array<std::size_t, kGridCatalogueSize + 1> index{};
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // The fourth entry has id 1, so index[1] becomes 3.
        index[std::size_t(kCatalogue[i].id)] = i;
    }
    return index;
}();

}  // namespace

const std::array<GridEntry, kGridCatalogueSize>& grid_catalogue() { return kCatalogue; }

// grid_entry(1) reads index[1] == 3 and returns the 指数(計算) entry.
const GridEntry& grid_entry(int id) { return kCatalogue[kIndexOfId[std::size_t(id)]]; }

std::string grid_name(int id) { return "MSFlexGrid" + std::to_string(id); }

std::string_view tab_caption(WindowTab tab) {
    const auto found = std::find_if(kWindowTabs.begin(), kWindowTabs.end(),
                                    [tab](const WindowTabEntry& e) { return e.tab == tab; });
    // Each of the six WindowTab values has an entry in kWindowTabs, so find_if always finds one.
    return found->caption;
}

std::vector<int> grids_in(WindowTab tab) {
    std::vector<int> ids;
    for (const GridEntry& entry : kCatalogue) {
        // Table order is kept: rates gives {12, 2}, the horse grid before the jockey grid.
        if (entry.tab == tab) ids.push_back(entry.id);
    }
    return ids;
}

std::vector<int> grids_in(WindowTab tab, std::string_view place) {
    std::vector<int> ids;
    for (const GridEntry& entry : kCatalogue) {
        // The place is compared as text; the empty place selects the grids shown on the tab
        // itself.
        if (entry.tab == tab && entry.place == place) ids.push_back(entry.id);
    }
    return ids;
}

std::vector<std::string_view> places_in(WindowTab tab) {
    std::vector<std::string_view> places;
    for (const GridEntry& entry : kCatalogue) {
        // The linear search drops repeats but keeps first-seen order; analysis gives 寄与率, 固有値,
        // 主成分得点, 主成分偏差値, 分析対象.
        if (entry.tab == tab &&
            std::find(places.begin(), places.end(), entry.place) == places.end()) {
            places.push_back(entry.place);
        }
    }
    return places;
}

}  // namespace pelko
