#include "import/import_progress.h"

#include <cmath>

namespace pelko {

std::string archive_count_text(std::size_t files, std::size_t number) {
    return std::to_string(files) + "ファイル中" + std::to_string(number) + "ファイル処理中．．．";
}

int percent_of(std::size_t number, std::size_t count) {
    if (count == 0) return 0;
    // Divided first, as the window computes it; lround rounds halves away from zero.
    return static_cast<int>(
        std::lround(static_cast<double>(number) / static_cast<double>(count) * 100.0));
}

}  // namespace pelko
