#pragma once
// The races a backtest covers: every race file of every year folder of the race cards
// whose date is in range, and whether its race-result file holds a record.

#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/record_cache.h"

namespace pelko {

struct BacktestRace {
    std::string year;       // the year folder, "2000"
    std::string race_file;  // "200001050511.dat"
    int race_date = 0;      // YYYYMMDD, from the name
    int list_index = 0;     // its index in the year's race list (File1)
};

// The race as its pack in a RecordCache is named.
inline std::string race_pack_key(const BacktestRace& race) {
    return race_pack_key(race.year, race.race_file);
}

struct RaceSelection {
    std::vector<BacktestRace> races;  // with a result record, by date then file name
    int skipped = 0;                  // in range, but the result file holds no record
    // The race-card folder or year folders that are there but could not be listed.
    std::vector<Error> unlisted_folders;
};

// A race is a file of a year folder that RaceFileName takes; any other file is none. A race
// whose result file is there but cannot be looked at is chosen: its load then says why.
// A bound that is unset does not limit.
RaceSelection select_backtest_races(const Host& host, const SettingsRecord& settings,
                                    std::optional<int> from_date, std::optional<int> to_date);

}  // namespace pelko
