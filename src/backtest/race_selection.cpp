#include "backtest/race_selection.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "common/host/open_folder_cache.h"
#include "common/host/record_file.h"
#include "common/host/windows_path.h"
#include "store/kol_sei1.h"
#include "store/race_file_name.h"
#include "store/store_listing.h"

namespace pelko {
namespace {

// Whether the race-result file `name` (below the folder open as `folder_fd`, or a whole
// path) holds a record; a file that is there but cannot be looked at counts as one.
bool has_result_record(int folder_fd, const char* name) {
    struct stat st {};
    if (::fstatat(folder_fd, name, &st, 0) != 0) return errno != ENOENT;
    if (!S_ISREG(st.st_mode)) return true;
    return records_in_length(static_cast<std::uint64_t>(st.st_size), KolSei1::kLength) > 0;
}

}  // namespace

RaceSelection select_backtest_races(const Host& host, const SettingsRecord& settings,
                                    std::optional<int> from_date, std::optional<int> to_date) {
    RaceSelection selection;
    const std::string den1 = settings.den1_folder();
    const std::string sei1 = settings.sei1_folder();
    OpenFolderCache open_folders;
    auto years = year_folders(host, den1);
    if (!years) selection.unlisted_folders.push_back(years.error());
    for (const std::string& year : years.value_or({})) {
        // The same listing the year's race list is filled from, so the indexes agree.
        auto listed = year_folder_files(host, den1, year);
        if (!listed) {
            selection.unlisted_folders.push_back(listed.error());
            continue;
        }
        const std::vector<std::string>& files = *listed;
        const std::string results = year_folder(sei1, year);
        // A host path ("/...") is taken whole, backslashes included: only a Windows path's year
        // folder is the folder its files lie in.
        const int results_fd =
            is_host_path(sei1) ? -1 : open_folders.fd(host.to_host(results).native());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::optional<RaceFileName> name = RaceFileName::parse(files[i]);
            if (!name || (from_date && name->date() < *from_date) ||
                (to_date && name->date() > *to_date)) {
                continue;
            }
            // Below the year's folder held open, the same file as its whole path names.
            const bool has_result =
                results_fd >= 0
                    ? has_result_record(results_fd, files[i].c_str())
                    : has_result_record(AT_FDCWD, host.to_host(results + files[i]).c_str());
            if (!has_result) {
                ++selection.skipped;
                continue;
            }
            selection.races.push_back({year, files[i], name->date(), static_cast<int>(i)});
        }
    }
    std::stable_sort(selection.races.begin(), selection.races.end(),
                     [](const BacktestRace& a, const BacktestRace& b) {
                         return a.race_date != b.race_date ? a.race_date < b.race_date
                                                           : a.race_file < b.race_file;
                     });
    return selection;
}

}  // namespace pelko
