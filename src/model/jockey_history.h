#pragma once
// The jockey's top-two rate before a race's day, from the store's race cards and results.
// The store keeps only each jockey's latest record, which counts the race's own result and
// later ones; this rate counts only the rides of earlier days, so a past race sees what a
// bettor could have known that morning.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/race_working_set.h"
#include "race/record_cache.h"
#include "race/store_session.h"

namespace pelko {

// One ride that finished: the jockey (its code as the entry holds it), the day, the place.
struct JockeyRide {
    std::string jockey_code;
    int race_date = 0;  // YYYYMMDD
    int finish = 0;     // 1, 2, ...
};

class JockeyHistory {
public:
    JockeyHistory() = default;
    explicit JockeyHistory(const std::vector<JockeyRide>& rides);
    // The rides of several lists, as if they were one (each race's own, say), not copied.
    explicit JockeyHistory(const std::vector<const std::vector<JockeyRide>*>& ride_lists);

    // Top-two finishes × 100 / rides over the rides of days before race_date; nullopt when
    // the jockey has none.
    std::optional<double> rate_before(const std::string& jockey_code, int race_date) const;

private:
    // A jockey's days in order, each with the rides and top-two finishes up to its end.
    struct Day {
        int date = 0;
        int rides = 0;
        int top_two = 0;
    };
    std::unordered_map<std::string, std::vector<Day>> m_days;
};

// The rides of the loaded race: every runner row with a jockey code and a finishing position.
std::vector<JockeyRide> rides_of(const RaceWorkingSet& set, int race_date);

// The rides of every stored race, from its race card, runner entries and runner results;
// with `before_date` (YYYYMMDD) only those of the days before it, which are all a rate
// before that day counts. With `cache`, each race is read through its pack, as a backtest
// reads it. The folders that could not be listed and the files that could not be read,
// whose rides are then missing, go into `unreadable` when given.
std::vector<JockeyRide> stored_jockey_rides(const Host& host, const SettingsRecord& settings,
                                            StoreSession& session, int before_date = 0,
                                            RecordCache* cache = nullptr,
                                            std::vector<Error>* unreadable = nullptr);

}  // namespace pelko
