#include "race/stored_race_dates.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "common/host/folders.h"

namespace pelko {

namespace {

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

// The date of a race file name, 0 for any other file.
int race_date(std::string_view file) {
    constexpr std::string_view extension = ".dat";
    if (file.size() != 12 + extension.size()) return 0;
    std::string lower(file.substr(12));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (lower != extension || !all_digits(file.substr(0, 12))) return 0;
    return std::stoi(std::string(file.substr(0, 8)));
}

std::vector<std::filesystem::path> year_folders(const std::filesystem::path& den1) {
    std::vector<std::filesystem::path> years;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(den1, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == 4 && all_digits(name) && it->is_directory(ec))
            years.push_back(it->path());
    }
    std::sort(years.begin(), years.end());
    return years;
}

// The first (or last) race date of a year folder, 0 when it holds no race file.
int outer_date(const std::filesystem::path& year, bool first) {
    const std::vector<std::string> files = list_files(year).value_or({});
    int found = 0;
    for (const std::string& file : files) {
        const int date = race_date(file);
        if (date == 0) continue;
        if (found == 0 || (first ? date < found : date > found)) found = date;
    }
    return found;
}

}  // namespace

std::vector<StoredRaceFile> stored_race_files(const Host& host, const SettingsRecord& settings) {
    std::vector<StoredRaceFile> files;
    for (const auto& year : year_folders(host.to_host(settings.den1_folder()))) {
        for (std::string& file : list_files(year).value_or({})) {
            if (race_date(file) != 0) files.push_back({year.filename().string(), std::move(file)});
        }
    }
    return files;
}

std::optional<RaceDateRange> stored_race_date_range(const Host& host,
                                                    const SettingsRecord& settings) {
    const std::vector<std::filesystem::path> years =
        year_folders(host.to_host(settings.den1_folder()));
    RaceDateRange range;
    for (auto it = years.begin(); it != years.end() && range.first == 0; ++it) {
        range.first = outer_date(*it, true);
    }
    for (auto it = years.rbegin(); it != years.rend() && range.last == 0; ++it) {
        range.last = outer_date(*it, false);
    }
    if (range.first == 0) return std::nullopt;
    return range;
}

}  // namespace pelko
