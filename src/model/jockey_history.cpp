#include "model/jockey_history.h"

#include <algorithm>
#include <map>

#include "race/race_card_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "race/stored_race_dates.h"

namespace pelko {

JockeyHistory::JockeyHistory(const std::vector<JockeyRide>& rides) {
    std::unordered_map<std::string, std::map<int, Day>> by_day;
    for (const JockeyRide& ride : rides) {
        if (ride.finish < 1) continue;
        Day& day = by_day[ride.jockey_code][ride.race_date];
        day.date = ride.race_date;
        ++day.rides;
        day.top_two += ride.finish <= 2;
    }
    for (auto& [code, days] : by_day) {
        std::vector<Day>& running = m_days[code];
        Day total;
        for (const auto& [date, day] : days) {
            total.date = date;
            total.rides += day.rides;
            total.top_two += day.top_two;
            running.push_back(total);
        }
    }
}

std::optional<double> JockeyHistory::rate_before(const std::string& jockey_code,
                                                 int race_date) const {
    const auto found = m_days.find(jockey_code);
    if (found == m_days.end()) return std::nullopt;
    const std::vector<Day>& days = found->second;
    // The last day strictly before race_date holds the counts up to it.
    const auto after = std::lower_bound(days.begin(), days.end(), race_date,
                                        [](const Day& day, int date) { return day.date < date; });
    if (after == days.begin()) return std::nullopt;
    const Day& before = *std::prev(after);
    return before.top_two * 100.0 / before.rides;
}

std::vector<JockeyRide> rides_of(const RaceWorkingSet& set, int race_date) {
    std::vector<JockeyRide> rides;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r) || set.jockey_code[r].number() == 0) continue;
        const int finish = static_cast<int>(set.result_rank[r].number());
        if (finish > 0) rides.push_back({set.jockey_code_key[r], race_date, finish});
    }
    return rides;
}

std::vector<JockeyRide> stored_jockey_rides(const Host& host, const SettingsRecord& settings,
                                            StoreSession& session, int before_date,
                                            RecordCache* cache, std::vector<Error>* unreadable) {
    std::vector<JockeyRide> rides;
    RaceWorkingSet set;
    const RunnerFileReaders folders(settings, session);
    for (const StoredRaceFile& race : stored_race_files(host, settings, unreadable)) {
        const int race_date = std::stoi(race.race_file.substr(0, 8));
        if (before_date != 0 && race_date >= before_date) continue;
        // The pack's name as the backtest gives it (race_pack_key).
        const RacePackScope pack(session, cache, race.year + "\\" + race.race_file, race_date);
        static_cast<void>(load_race_card(set, race.race_file, settings, host, &session));
        init_runner_table(set);
        clear_runner_tables(set);
        for (int r = 1; r <= kMaxRunners; ++r) {
            static_cast<void>(load_runner_result(set, r, folders));
            static_cast<void>(load_runner_entry(set, r, folders));
        }
        if (unreadable) {
            unreadable->insert(unreadable->end(), set.unreadable_files.begin(),
                               set.unreadable_files.end());
        }
        const auto found = rides_of(set, race_date);
        rides.insert(rides.end(), found.begin(), found.end());
    }
    return rides;
}

}  // namespace pelko
