#include "race/stored_race_dates.h"

#include <cerrno>
#include <string>
#include <vector>

#include "store/race_file_name.h"
#include "store/store_listing.h"

namespace pelko {

namespace {

// The first (or last) race date of a year folder, 0 when it holds no race file.
int outer_date(const Host& host, const std::string& race_cards, const std::string& year,
               bool first) {
    int found = 0;
    // A year folder that cannot be listed gives no date; the range is only a default.
    for (const std::string& file : year_folder_files(host, race_cards, year).value_or({})) {
        const std::optional<RaceFileName> name = RaceFileName::parse(file);
        if (!name) continue;
        if (found == 0 || (first ? name->date() < found : name->date() > found)) {
            found = name->date();
        }
    }
    return found;
}

}  // namespace

std::vector<StoredRaceFile> stored_race_files(const Host& host, const SettingsRecord& settings,
                                              std::vector<Error>* unlisted) {
    const std::string race_cards = settings.den1_folder();
    std::vector<StoredRaceFile> files;
    // Folders that cannot be listed add no files, as the race list shows none for them.
    const auto listed = [&](auto result) {
        if (!result && unlisted && result.error().os_error != ENOENT) {
            unlisted->push_back(result.error());
        }
        return result.value_or({});
    };
    for (const std::string& year : listed(year_folders(host, race_cards))) {
        for (std::string& file : listed(year_folder_files(host, race_cards, year))) {
            if (RaceFileName::parse(file)) files.push_back({year, std::move(file)});
        }
    }
    return files;
}

std::optional<RaceDateRange> stored_race_date_range(const Host& host,
                                                    const SettingsRecord& settings) {
    const std::string race_cards = settings.den1_folder();
    // Unlistable folders give no dates; the range is only the default a form starts with.
    const std::vector<std::string> years = year_folders(host, race_cards).value_or({});
    RaceDateRange range;
    for (auto it = years.begin(); it != years.end() && range.first == 0; ++it) {
        range.first = outer_date(host, race_cards, *it, true);
    }
    for (auto it = years.rbegin(); it != years.rend() && range.last == 0; ++it) {
        range.last = outer_date(host, race_cards, *it, false);
    }
    if (range.first == 0) return std::nullopt;
    return range;
}

}  // namespace pelko
