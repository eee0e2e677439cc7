#include "backtest/race_selection.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/host/folders.h"
#include "common/host/open_folders.h"
#include "common/host/record_file.h"
#include "import/kol_sei1.h"

namespace pelko {
namespace {

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ends_with_dat(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".dat";
}

// Year folders below the race-card folder: four-digit names, in order. A folder that is not
// there has none; one that cannot be listed is noted.
std::vector<std::string> year_folders(const std::filesystem::path& den1,
                                      std::vector<Error>& unlisted) {
    std::vector<std::string> years;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(den1, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == 4 && all_digits(name) && it->is_directory(ec)) years.push_back(name);
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
        unlisted.push_back(os_error(ErrorCode::cannot_list_folder, den1.string(), ec.value()));
    }
    std::sort(years.begin(), years.end());
    return years;
}

// Whether the race-result file `name` (below the folder open as `folder_fd`, or a whole
// path) holds a record; a file that is there but cannot be looked at counts as one.
bool has_result_record(int folder_fd, const char* name) {
    struct stat st {};
    if (::fstatat(folder_fd, name, &st, 0) != 0) return errno != ENOENT;
    if (!S_ISREG(st.st_mode)) return true;
    return records_in_length(static_cast<std::uint64_t>(st.st_size), KolSei1::kLength) > 0;
}

}  // namespace

std::optional<int> race_file_date(std::string_view name) {
    if (name.size() != 16 || !ends_with_dat(name) || !all_digits(name.substr(0, 12))) {
        return std::nullopt;
    }
    return std::stoi(std::string(name.substr(0, 8)));
}

RaceSelection select_backtest_races(const Host& host, const SettingsRecord& settings,
                                    std::optional<int> from_date, std::optional<int> to_date) {
    RaceSelection selection;
    const std::string den1 = settings.den1_folder();
    const std::string sei1 = settings.sei1_folder();
    OpenFolders open_folders;
    for (const std::string& year : year_folders(host.to_host(den1), selection.unlisted_folders)) {
        // The same listing the year's race list is filled from, so the indexes agree.
        auto listed = list_files(host.to_host(den1 + year + "\\"));
        if (!listed) {
            selection.unlisted_folders.push_back(listed.error());
            continue;
        }
        const std::vector<std::string>& files = *listed;
        // A host path ("/...") is taken whole, backslashes included: only a Windows path's year
        // folder is the folder its files lie in.
        const int results_fd =
            sei1.starts_with('/') ? -1 : open_folders.fd(host.to_host(sei1 + year + "\\").native());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto date = race_file_date(files[i]);
            if (!date || (from_date && *date < *from_date) || (to_date && *date > *to_date)) {
                continue;
            }
            // Below the year's folder held open, the same file as its whole path names.
            const bool has_result =
                results_fd >= 0
                    ? has_result_record(results_fd, files[i].c_str())
                    : has_result_record(AT_FDCWD,
                                        host.to_host(sei1 + year + "\\" + files[i]).c_str());
            if (!has_result) {
                ++selection.skipped;
                continue;
            }
            selection.races.push_back({year, files[i], *date, static_cast<int>(i)});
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
