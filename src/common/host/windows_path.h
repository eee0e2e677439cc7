#pragma once
// The parts of a Windows path as the program holds it: code page 932 bytes, parts separated
// by "\" or "/", never by the second byte of a double-byte character (which may be 0x5C).
// A path that begins with "/" is a host path, taken whole, backslashes included.

#include <cstddef>
#include <string>
#include <string_view>

#include "common/sjis.h"

namespace pelko {

// True for a host path: one that begins with "/".
inline bool is_host_path(std::string_view path) { return path.starts_with('/'); }

// Calls visit(i) for the position i of each separator of `path`, in order.
template <typename Visit>
void for_each_separator(std::string_view path, Visit&& visit) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (is_cp932_lead_byte(b) && i + 1 < path.size()) {
            ++i;
        } else if (b == '\\' || b == '/') {
            visit(i);
        }
    }
}

// True when the last byte of `path` is a separator of its own, not the second byte of a
// double-byte character.
bool ends_in_separator(std::string_view path);

// Where the last part of a Windows path begins, just after its last separator; 0 when it
// has none.
std::size_t last_part_start(std::string_view windows_path);

// The same for a path the host layer resolves: a host path's last part follows its last "/".
std::size_t file_name_start(std::string_view path);

// Appends the parts of a Windows path below `host_path`, each decoded from code page 932,
// joined by "/" as std::filesystem::path joins them; empty parts are dropped.
void append_decoded_parts(std::string& host_path, std::string_view windows_path);

}  // namespace pelko
