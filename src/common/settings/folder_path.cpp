#include "common/settings/folder_path.h"

#include "common/fixed_field.h"
#include "common/host/folders.h"
#include "common/host/host.h"
#include "common/sjis.h"

namespace pelko {

std::string normalise_folder(std::string_view path) {
    std::string result(trim_blanks(path));
    // A trailing 0x5C that is the second byte of a double-byte character is not a "\".
    const bool ends_with_separator = !result.empty() && result.back() == '\\' &&
                                     cp932_fit(result, result.size() - 1) == result.size() - 1;
    if (!ends_with_separator) result += '\\';
    return result;
}

Result<void> create_folder_levels(const Host& host, std::string_view path) {
    Result<void> created;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (is_cp932_lead_byte(b)) {
            ++i;  // the second byte may be 0x5C and is never a separator
            continue;
        }
        if (b != '\\' || i == 0) continue;
        const std::string_view level = path.substr(0, i);
        // A drive root ("C:") always exists on a real machine; here it is a folder of the prefix.
        if (level.size() == 2 && level[1] == ':') {
            std::error_code ec;
            std::filesystem::create_directories(host.to_host(level), ec);
            continue;
        }
        // The first failure says why; the levels below it fail with it.
        if (Result<bool> made = make_folder(host.to_host(level)); !made && created) {
            created = made.error();
        }
    }
    return created;
}

}  // namespace pelko
