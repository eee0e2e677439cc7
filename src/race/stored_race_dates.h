#pragma once
// The dates of the first and the last race stored: race files (YYYYMMDDVVRR.dat) in the year
// folders (YYYY) of the race-card folder. Only the two outermost year folders are listed.

#include <optional>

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

}  // namespace pelko
