/*
 * Keeps running totals of rides and top-two finishes by race day for each jockey code, so
 * rate_before answers a jockey's top-two percentage over all days before a date with one binary
 * search. Rides come from one race's working set (rides_of) or from every stored race read back
 * (stored_jockey_rides).
 */
#include "model/jockey_history.h"

#include <algorithm>
#include <string_view>

#include "race/race_card_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "race/stored_race_dates.h"

namespace pelko {

// The jockey codes are only viewed while the history is built and are then copied into the map's
// keys, so the ride lists need not outlive the constructor.
JockeyHistory::JockeyHistory(const std::vector<JockeyRide>& rides)
    : JockeyHistory(std::vector<const std::vector<JockeyRide>*>{&rides}) {}

JockeyHistory::JockeyHistory(const std::vector<const std::vector<JockeyRide>*>& ride_lists) {
    // Each jockey's days as its rides come; the rides of a store come day by day, so a day
    // out of order is rare and only its jockey's days are sorted afterwards.
    std::unordered_map<std::string_view, std::size_t> index;
    std::vector<std::pair<std::string_view, std::vector<Day>>> jockeys;
    std::vector<bool> unsorted;
    for (const std::vector<JockeyRide>* rides : ride_lists) {
        for (const JockeyRide& ride : *rides) {
            // A ride needs a finish of 1 or more; a jockey with no such ride gets no entry, and
            // rate_before then gives nullopt.
            if (ride.finish < 1) continue;
            const auto [found, added] = index.try_emplace(ride.jockey_code, jockeys.size());
            if (added) {
                jockeys.push_back({ride.jockey_code, {}});
                unsorted.push_back(false);
            }
            std::vector<Day>& days = jockeys[found->second].second;
            // A new date opens a day; an earlier one marks the jockey for sorting, and a date met
            // before but not last opens a second entry, merged below.
            if (days.empty() || days.back().date != ride.race_date) {
                if (!days.empty() && days.back().date > ride.race_date)
                    unsorted[found->second] = true;
                days.push_back({ride.race_date, 0, 0});
            }
            ++days.back().rides;
            days.back().top_two += ride.finish <= 2;
        }
    }
    m_days.reserve(jockeys.size());
    for (std::size_t j = 0; j < jockeys.size(); ++j) {
        std::vector<Day>& days = jockeys[j].second;
        if (unsorted[j]) {
            std::stable_sort(days.begin(), days.end(),
                             [](const Day& a, const Day& b) { return a.date < b.date; });
        }
        // Running totals, one entry per day.
        std::vector<Day> running;
        running.reserve(days.size());
        for (const Day& day : days) {
            // After sorting, duplicate dates sit together and fold into one entry: days (5: 3
            // rides, 1 top two), (12: 2, 2), (12: 1, 0) become (5: 3, 1), (12: 6, 3).
            if (running.empty() || running.back().date != day.date) {
                running.push_back({day.date, running.empty() ? 0 : running.back().rides,
                                   running.empty() ? 0 : running.back().top_two});
            }
            running.back().rides += day.rides;
            running.back().top_two += day.top_two;
        }
        m_days.emplace(std::string(jockeys[j].first), std::move(running));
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
    // With those totals, a race on day 12 finds day 5 and gives 1 * 100 / 3 ≈ 33.3; a race on day
    // 5 or earlier finds nothing.
    if (after == days.begin()) return std::nullopt;
    const Day& before = *std::prev(after);
    // Every stored day has at least one ride, so the divisor is never zero.
    return before.top_two * 100.0 / before.rides;
}

std::vector<JockeyRide> rides_of(const RaceWorkingSet& set, int race_date) {
    std::vector<JockeyRide> rides;
    for (int r = 1; r <= kMaxRunners; ++r) {
        // Skips rows that are not runners or whose jockey code number is 0; only a positive result
        // rank makes a ride.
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
        // The race date is the first eight characters of the file name; a before_date of 0 keeps
        // every race.
        const int race_date = std::stoi(race.race_file.substr(0, 8));
        if (before_date != 0 && race_date >= before_date) continue;
        const RacePackScope pack(session, cache, race_pack_key(race.year, race.race_file),
                                 race_date);
        // Load results are discarded; what could not be read reaches the caller through the set's
        // unreadable_files.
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
