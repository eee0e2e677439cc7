#pragma once
// The grid catalogue as the window's tabs use it: the views of a list of grid numbers, and
// a catalogue text as a QString.

#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace pelko {

class GridView;

// views[n - 1] is MSFlexGrid<n>.
inline std::vector<GridView*> grid_views(const std::array<GridView*, 22>& views,
                                         const std::vector<int>& ids) {
    std::vector<GridView*> chosen;
    chosen.reserve(ids.size());
    for (int id : ids) chosen.push_back(views[std::size_t(id - 1)]);
    return chosen;
}

inline QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace pelko
