#pragma once
// The runner details "馬情報" (horse information) of one runner row of a loaded race: the
// horse's record and last five indexes and its jockey's record as the row loaded them, and
// every race of the store the horse ran in, found through each day's race cards. Only read
// from the store: a file that is missing leaves its values empty, and nothing is created.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/host/host.h"
#include "common/settings/settings_record.h"
#include "race/race_working_set.h"

namespace pelko {

// One race of the horse, as its race card and its runner result hold it.
struct RunnerRaceLine {
    std::string race_file;           // "200001080511.dat": opens the race
    std::string date;                // "2000/01/08"
    std::string venue;               // "京都"
    std::string race_no;             // "11"
    std::string horse_no;            // 馬番 in that race
    std::string finishing_position;  // 着順, empty without a result
    std::string popularity;          // 人気
    std::string odds;                // "12.3"

    bool operator==(const RunnerRaceLine&) const = default;
};

struct RunnerDetails {
    std::string horse_no, horse_name;
    // From the horse file: wins, seconds, thirds, unplaced, top-two rate (連帯率, percent).
    std::string wins, seconds, thirds, unplaced, top_two_rate;
    std::array<std::string, 5> indexes;  // 指数 of the last race first
    std::string jockey_code, jockey_name;
    std::string jockey_wins, jockey_seconds, jockey_thirds, jockey_unplaced, jockey_top_two_rate;
    std::vector<RunnerRaceLine> races;  // by date, then venue and race
    // What was there but could not be read while the races were looked for (a year folder,
    // a race card, a runner result), each once: races the list may lack or show in part.
    std::vector<Error> unread;
};

// Every race file of the store whose race card holds `horse_id_key` (the slot's horse id,
// as its record bytes) in one of the runner slots that races are read from. What could not
// be read goes into `unread` when given.
std::vector<RunnerRaceLine> horse_races(std::string_view horse_id_key,
                                        const SettingsRecord& settings, const Host& host,
                                        std::vector<Error>* unread = nullptr);

// The details of runner row `row` of `set`, after a prediction run loaded it.
RunnerDetails runner_details(const RaceWorkingSet& set, int row, const SettingsRecord& settings,
                             const Host& host);

}  // namespace pelko
