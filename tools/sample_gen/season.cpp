#include "season.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calendar.h"
#include "names.h"
#include "payouts.h"

namespace pelko::sample {
namespace {

// Racecourses by block of sixteen race days (two meetings of eight days at each).
constexpr const char* kVenuePairs[][2] = {{"05", "00"}, {"04", "01"}, {"05", "02"}, {"04", "00"},
                                          {"06", "01"}, {"07", "03"}, {"08", "09"}, {"05", "00"}};
constexpr int kVenueBlock = 16;
constexpr int kMeetingDays = 8;

// Class of race numbers 1..12: maiden races in the morning, the open race as 11R.
constexpr int kRaceClass[kRacesPerVenue + 1] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 2};
constexpr int kDebutRace = 3;  // 新馬: horses that never ran
constexpr double kClassAbility[] = {62, 69, 75, 81, 87};
constexpr int kTopClass = 4;

constexpr double kPublicSpread = 3.5;  // how sharply the public's win chances follow strength
constexpr double kRaceNoise = 4.5;     // how far a race departs from the public's view
constexpr int kJockeys = 70;           // half of them ride at each venue of a day
constexpr int kRestDays = 4;           // race days between two runs of a horse
constexpr int kDebutAge = 3;           // years after its birth a horse first runs
constexpr int kOldestAge = 7;          // a horse older than this has retired

// The training grade 1..5 a training code stands for; 3, the middle, for none.
int training_grade(char code) {
    switch (code) {
        case '1':
            return 5;
        case '4':
            return 4;
        case '5':
            return 2;
        case '3':
            return 1;
        default:
            return 3;
    }
}

std::string digits(long value, int width) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

// Brackets 1..8 of horse numbers 1..n: one horse each up to eight runners, then the
// extra runners fill the brackets from the eighth down.
std::vector<int> brackets_of(int n) {
    std::vector<int> counts(9, n >= 8 ? n / 8 : 0);
    if (n < 8) {
        for (int b = 1; b <= n; ++b) counts[b] = 1;
    } else {
        for (int b = 8; b > 8 - n % 8; --b) ++counts[b];
    }
    std::vector<int> result;
    for (int b = 1; b <= 8; ++b) result.insert(result.end(), counts[b], b);
    return result;
}

}  // namespace

Season::Season(std::uint64_t seed, SeasonEdge edge) : m_rng(seed), m_edge(edge) {
    for (int i = 0; i < kJockeys; ++i) {
        Jockey j;
        j.code = digits(1001 + 3 * i, 5);
        do {
            j.name = jockey_name(m_rng);
        } while (!m_names.insert(j.name).second);
        j.skill = m_rng.normal(0, 1);
        const int rides = m_rng.between(150, 700);
        const double win_rate = std::clamp(0.08 + 0.035 * j.skill, 0.01, 0.25);
        j.wins = static_cast<int>(std::lround(rides * win_rate));
        j.seconds = static_cast<int>(std::lround(j.wins * m_rng.between(80, 115) / 100.0));
        j.thirds = static_cast<int>(std::lround(j.wins * m_rng.between(80, 120) / 100.0));
        j.unplaced = std::max(0, rides - j.wins - j.seconds - j.thirds);
        m_jockeys.push_back(j);
    }
}

int Season::new_horse(int race_class, bool debut) {
    Horse h;
    h.born = debut ? m_year - kDebutAge : m_rng.between(m_year - kOldestAge, m_year - kDebutAge);
    h.id = digits(h.born % 100, 2) + digits(m_next_serial++, 5);
    h.name = horse_name(m_rng);
    for (int tries = 1; !m_names.insert(h.name).second; ++tries) {
        // The word pairs run out in a long season: later horses then carry a number, as a
        // second horse of the same name would.
        h.name = horse_name(m_rng);
        if (tries >= 64) h.name += std::to_string(tries / 64 + 1);
    }
    h.race_class = race_class;
    h.ability = m_rng.normal(kClassAbility[race_class], 4);
    h.has_record = !m_rng.chance(0.04);
    if (!debut) {
        const int starts = race_class * 3 + m_rng.between(1, 9);
        h.wins = race_class == kTopClass ? kTopClass + m_rng.between(0, 3) : race_class;
        h.wins = std::min(h.wins, starts);
        const int rest = starts - h.wins;
        h.seconds = m_rng.between(0, rest / 3);
        h.thirds = m_rng.between(0, (rest - h.seconds) / 3);
        h.unplaced = rest - h.seconds - h.thirds;
        // Earlier races, before the first race day of the year (those of the year are all in
        // its own data), two to six weeks apart, on a Saturday or a Sunday.
        Day day = m_year_start + std::chrono::days{m_rng.below(2)};
        for (int k = 0; k < std::min(5, starts); ++k) {
            day -= std::chrono::weeks{m_rng.between(2, 6)};
            PastRace race;
            race.date = date_text(day);
            race.weekday_code = weekday_code(day);
            race.venue_code = digits(m_rng.below(10), 2);
            race.meeting_no = m_rng.between(1, 5);
            race.meeting_day = m_rng.between(1, kMeetingDays);
            race.race_no = m_rng.between(1, kRacesPerVenue);
            // Now and then a race gives no index (a race abroad, a fall).
            const long index = std::lround(m_rng.normal(h.ability, 5));
            race.index = m_rng.chance(0.04) ? 0 : static_cast<int>(std::clamp(index, 30L, 120L));
            h.past.push_back(race);
        }
    }
    m_horses.push_back(h);
    m_active.push_back(static_cast<int>(m_horses.size()) - 1);
    return m_active.back();
}

std::vector<int> Season::pick_horses(int race_class, bool debut, int count, int day_index,
                                     std::vector<bool>& running) {
    std::vector<int> candidates;
    if (!debut) {
        for (const int i : m_active) {
            const Horse& h = m_horses[std::size_t(i)];
            if (h.race_class == race_class && !running[std::size_t(i)] &&
                day_index - h.last_day >= kRestDays && !h.past.empty()) {
                candidates.push_back(i);
            }
        }
    }
    // Keep a choice of twice the field, so that fields change from week to week.
    const std::size_t wanted = debut ? count : 2 * static_cast<std::size_t>(count);
    while (candidates.size() < wanted) candidates.push_back(new_horse(race_class, debut));
    running.resize(m_horses.size(), false);
    std::vector<int> picked;
    for (int k = 0; k < count; ++k) {
        const int at = k + m_rng.below(static_cast<int>(candidates.size()) - k);
        std::swap(candidates[k], candidates[at]);
        picked.push_back(candidates[k]);
        running[candidates[k]] = true;
        m_horses[candidates[k]].last_day = day_index;
    }
    return picked;
}

Race Season::plan_race(const RaceDay& day, int venue, int race_no, std::vector<bool>& running) {
    Race race;
    race.venue_code = kVenuePairs[(day.index / kVenueBlock) % std::size(kVenuePairs)][venue];
    race.meeting_no = (day.index / kMeetingDays) % 5 + 1;
    race.meeting_day = day.index % kMeetingDays + 1;
    race.race_no = race_no;
    race.race_class = kRaceClass[race_no];
    race.name = race_name(race.race_class, race_no, day.index);
    const int minutes = 600 + (race_no - 1) * 30 + (race_no >= 5 ? 40 : 0) + venue * 10;
    race.post_time = digits(minutes / 60, 2) + ":" + digits(minutes % 60, 2);

    const int n = m_rng.between(kMinRunners, kMaxRunners);
    const std::vector<int> horses = pick_horses(
        race.race_class, race_no == kDebutRace && race.race_class == 0, n, day.index, running);
    std::vector<int> jockeys;
    for (int j = 0; j < kJockeys / 2; ++j) jockeys.push_back(venue * kJockeys / 2 + j);
    const std::vector<int> brackets = brackets_of(n);
    const int scratched = m_rng.chance(1.0 / 30) ? m_rng.below(n) : -1;
    for (int k = 0; k < n; ++k) {
        std::swap(jockeys[k], jockeys[k + m_rng.below(static_cast<int>(jockeys.size()) - k)]);
        Runner r;
        r.horse = horses[k];
        r.jockey = jockeys[k];
        r.horse_no = k + 1;
        r.bracket = brackets[k];
        r.scratched = k == scratched;
        r.strength =
            m_horses[r.horse].ability + 1.5 * m_jockeys[r.jockey].skill + m_rng.normal(0, 2);
        r.training = "14253 "[m_rng.weighted({10, 20, 35, 20, 10, 5})];
        // No random number is drawn for the edge, so that without one the season is the same.
        if (m_edge.edge != 0) {
            r.edge = m_edge.edge * (training_grade(r.training) - 3);
            if (m_edge.informed) r.strength += r.edge;
        }
        race.runners.push_back(r);
    }

    // The public's win chances, odds and popularity; a scratched runner has none.
    double top = -1e9, total = 0;
    for (const Runner& r : race.runners) {
        if (!r.scratched) top = std::max(top, r.strength);
    }
    for (Runner& r : race.runners) {
        r.win_probability = r.scratched ? 0 : std::exp((r.strength - top) / kPublicSpread);
        total += r.win_probability;
    }
    for (Runner& r : race.runners) {
        r.win_probability /= total;
        if (!r.scratched) r.odds_tenths = odds_tenths(r.win_probability);
    }
    for (Runner& r : race.runners) {
        if (r.scratched) continue;
        r.popularity = 1;
        for (const Runner& other : race.runners) {
            if (!other.scratched && std::pair(other.odds_tenths, other.horse_no) <
                                        std::pair(r.odds_tenths, r.horse_no)) {
                ++r.popularity;
            }
        }
    }

    // The trackman's marks: his own view of the strengths.
    std::vector<std::pair<double, int>> view;
    for (int k = 0; k < n; ++k) {
        if (!race.runners[k].scratched) {
            view.push_back({race.runners[k].strength + m_rng.normal(0, 2.5), k});
        }
    }
    std::sort(view.rbegin(), view.rend());
    const char marks[] = {'0', '1', '2', '3', '3', '4'};
    for (std::size_t i = 0; i < view.size() && i < std::size(marks); ++i) {
        if (marks[i] == '4' && !m_rng.chance(0.6)) break;
        race.runners[view[i].second].mark = marks[i];
    }
    if (scratched >= 0) race.runners[scratched].mark = '9';
    return race;
}

void Season::run_race(Race& race) {
    std::vector<std::pair<double, int>> performance;
    for (std::size_t k = 0; k < race.runners.size(); ++k) {
        Runner& r = race.runners[k];
        if (r.scratched) continue;
        double perf = r.strength + m_rng.normal(0, kRaceNoise);
        if (r.edge != 0 && !m_edge.informed) perf += r.edge;
        r.index = static_cast<int>(std::clamp(std::lround(perf), 30L, 120L));
        performance.push_back({-perf, static_cast<int>(k)});
    }
    std::sort(performance.begin(), performance.end());
    for (std::size_t place = 0; place < performance.size(); ++place) {
        race.runners[performance[place].second].finish = static_cast<int>(place) + 1;
    }
    race.run = true;
    race.result = settle(race);
}

void Season::start_year(int year, Day first_race_day) {
    m_year = year;
    m_year_start = first_race_day;
    // Horses past the oldest age retire, and their names may be given again.
    std::erase_if(m_active, [&](int i) {
        const Horse& h = m_horses[std::size_t(i)];
        if (m_year - h.born <= kOldestAge) return false;
        m_names.erase(h.name);
        return true;
    });
}

RaceDay Season::plan_day(int index, int unrun_from) {
    RaceDay day;
    day.index = index;
    const Day date = race_day_date(index);
    if (year_of(date) != m_year) start_year(year_of(date), date);
    day.date = date_text(date);
    day.weekday_code = weekday_code(date);
    std::vector<bool> running(m_horses.size(), false);
    for (int venue = 0; venue < 2; ++venue) {
        for (int race_no = 1; race_no <= kRacesPerVenue; ++race_no) {
            Race race = plan_race(day, venue, race_no, running);
            if (race_no < unrun_from) run_race(race);
            day.races.push_back(std::move(race));
        }
    }
    return day;
}

void Season::apply(const RaceDay& day) {
    for (const Race& race : day.races) {
        if (!race.run) continue;
        for (const Runner& r : race.runners) {
            if (r.scratched) continue;
            Horse& h = m_horses[r.horse];
            Jockey& j = m_jockeys[r.jockey];
            PastRace past{day.date,         race.venue_code, day.weekday_code, race.meeting_no,
                          race.meeting_day, race.race_no,    r.index};
            h.past.insert(h.past.begin(), past);
            if (h.past.size() > 5) h.past.pop_back();
            int* horse_count[] = {&h.wins, &h.seconds, &h.thirds, &h.unplaced};
            int* jockey_count[] = {&j.wins, &j.seconds, &j.thirds, &j.unplaced};
            ++*horse_count[std::min(r.finish, 4) - 1];
            ++*jockey_count[std::min(r.finish, 4) - 1];
            if (r.finish == 1 && h.race_class < kTopClass) ++h.race_class;
        }
    }
}

}  // namespace pelko::sample
