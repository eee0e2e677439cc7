/*
 * Splits Windows paths into parts by their separators, found with for_each_separator so that a
 * double-byte character's trail byte is never taken for one.
 */
#include "common/host/windows_path.h"

namespace pelko {

bool ends_in_separator(std::string_view path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/') &&
           cp932_fit(path, path.size() - 1) == path.size() - 1;
}

std::size_t last_part_start(std::string_view windows_path) {
    std::size_t start = 0;
    for_each_separator(windows_path, [&](std::size_t i) { start = i + 1; });
    return start;
}

std::size_t file_name_start(std::string_view path) {
    // A host path begins with "/", so rfind always finds one.
    if (is_host_path(path)) return path.rfind('/') + 1;
    return last_part_start(path);
}

void append_decoded_parts(std::string& host_path, std::string_view windows_path) {
    std::size_t begin = 0;
    const auto part_ends = [&](std::size_t end) {
        if (end > begin) {
            if (!host_path.empty() && host_path.back() != '/') host_path += '/';
            host_path += decode_cp932(windows_path.substr(begin, end - begin));
        }
        // Example: "a\\b\" below "/p" gives "/p/a/b"; the empty part between the doubled
        // separators and the one after the last are skipped.
        begin = end + 1;
    };
    for_each_separator(windows_path, part_ends);
    part_ends(windows_path.size());
}

}  // namespace pelko
