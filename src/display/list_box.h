#pragma once
// A list box of the prediction window: its lines and the selected one. Holds both the
// readable race list List1 and the hidden file list File1.

#include <string>
#include <vector>

namespace pelko {

struct ListBox {
    std::vector<std::string> items;
    int list_index = -1;  // the selected line, -1 for none

    void clear() {
        items.clear();
        list_index = -1;
    }
};

}  // namespace pelko
