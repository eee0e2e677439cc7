/*
 * Lists the year folders of the race-card folder, and the files of one year folder, through the
 * host's path mapping. Only directories whose names are exactly four digits count as years. A
 * missing folder means no years; any other listing error becomes cannot_list_folder.
 */
#include "store/store_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/host/folders.h"

namespace pelko {

Result<std::vector<std::string>> year_folders(const Host& host, const std::string& race_cards) {
    const std::filesystem::path folder = host.to_host(race_cards);
    std::vector<std::string> years;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A race-card folder that is not there holds no year.
    if (ec == std::errc::no_such_file_or_directory) return years;
    // The loop stops at the first error, whether from advancing or from a kept is_directory error,
    // and that error is reported after the loop.
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != 4 ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        std::error_code looked;
        // A four-digit entry that is a plain file is skipped without error.
        if (it->is_directory(looked)) {
            years.push_back(name);
        } else if (looked && looked != std::errc::no_such_file_or_directory &&
                   looked != std::errc::not_a_directory &&
                   looked != std::errc::too_many_symbolic_link_levels) {
            // Gone, or a link to nothing, is no year; one not looked at may be a folder.
            ec = looked;
        }
    }
    if (ec) return os_error(ErrorCode::cannot_list_folder, folder.string(), ec.value());
    // Sorted so the years come oldest first, whatever order the directory gives.
    std::sort(years.begin(), years.end());
    return years;
}

std::string year_folder(const std::string& folder, const std::string& year) {
    // Plain concatenation adds a backslash only after the year, never before it.
    return folder + year + "\\";
}

Result<std::vector<std::string>> year_folder_files(const Host& host, const std::string& folder,
                                                   const std::string& year) {
    return list_files(host.to_host(year_folder(folder, year)));
}

}  // namespace pelko
