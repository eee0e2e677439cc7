#include "backtest/race_selection.h"

#include <algorithm>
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

// Year folders below the race-card folder: four-digit names, in order.
std::vector<std::string> year_folders(const std::filesystem::path& den1) {
    std::vector<std::string> years;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(den1, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == 4 && all_digits(name) && it->is_directory(ec)) years.push_back(name);
    }
    std::sort(years.begin(), years.end());
    return years;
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
    for (const std::string& year : year_folders(host.to_host(den1))) {
        // The same listing the year's race list is filled from, so the indexes agree.
        const auto files = list_files(host.to_host(den1 + year + "\\")).value_or({});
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
                    ? record_count_at(results_fd, files[i].c_str(), KolSei1::kLength) > 0
                    : record_count(host.to_host(sei1 + year + "\\" + files[i]), KolSei1::kLength) >
                          0;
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
