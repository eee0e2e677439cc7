#include "common/settings/folder_path.h"

#include "common/fixed_field.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/host/windows_path.h"

namespace pelko {

std::string normalise_folder(std::string_view path) {
    std::string result(trim_blanks(path));
    // Only a "\\" of its own counts: not "/", nor the second byte of a double-byte character.
    if (!ends_in_separator(result) || result.back() != '\\') result += '\\';
    return result;
}

Result<void> create_folder_levels(const Host& host, std::string_view path) {
    Result<void> created;
    // The dialogs end each level with "\\"; a "/" is left inside its level.
    for_each_separator(path, [&](std::size_t i) {
        if (path[i] != '\\' || i == 0) return;
        const std::string_view level = path.substr(0, i);
        // A drive root ("C:") always exists on a real machine; here it is a folder of the prefix.
        if (level.size() == 2 && level[1] == ':') {
            std::error_code ec;
            std::filesystem::create_directories(host.to_host(level), ec);
            return;
        }
        // The first failure says why; the levels below it fail with it.
        if (Result<bool> made = make_folder(host.to_host(level)); !made && created) {
            created = made.error();
        }
    });
    return created;
}

}  // namespace pelko
