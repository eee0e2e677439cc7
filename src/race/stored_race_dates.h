#pragma once
// The race files (RaceFileName) in the year folders (store_listing.h) of the race-card
// folder: the dates of the first and the last (only the two outermost year folders holding
// one are listed), or all.

#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"

namespace pelko {

struct RaceDateRange {
    int first = 0;  // YYYYMMDD
    int last = 0;
};

// nullopt when no year folder holds a race file.
std::optional<RaceDateRange> stored_race_date_range(const Host& host,
                                                    const SettingsRecord& settings);

struct StoredRaceFile {
    std::string year;       // the year folder, "2000"
    std::string race_file;  // "200001080511.dat"
};

// Every race file of every year folder, by year, then by name as the file list orders them.
// A folder that is there but cannot be listed adds none; why, into `unlisted` when given.
std::vector<StoredRaceFile> stored_race_files(const Host& host, const SettingsRecord& settings,
                                              std::vector<Error>* unlisted = nullptr);

}  // namespace pelko
