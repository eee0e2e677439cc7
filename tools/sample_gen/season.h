#pragma once
// The sample season: horses, jockeys and race days, planned, run and settled day by day
// from one seed.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "calendar.h"
#include "rng.h"

namespace pelko::sample {

struct PastRace {
    std::string date;  // YYYYMMDD
    std::string venue_code;
    std::string weekday_code;
    int meeting_no = 1;
    int meeting_day = 1;
    int race_no = 1;
    int index = 0;  // 指数 (index) earned; 0 when the race gave none
};

struct Horse {
    std::string id;      // 7 digits: the last two of the year of birth, then a serial
    int born = 0;        // year of birth
    std::string name;    // UTF-8 katakana
    int race_class = 0;  // 0 maiden, 1 500万下, 2 900万下, 3 1600万下, 4 open
    double ability = 0;
    int wins = 0, seconds = 0, thirds = 0, unplaced = 0;
    std::vector<PastRace> past;  // most recent first, at most five
    bool has_record = true;      // false: deliveries hold no horse record for it
    int last_day = -100;         // race day of its last run this season
};

struct Jockey {
    std::string code;  // 5 digits
    std::string name;  // UTF-8 kanji
    double skill = 0;
    int wins = 0, seconds = 0, thirds = 0, unplaced = 0;
};

struct Runner {
    int horse = 0;   // into Season::horses()
    int jockey = 0;  // into Season::jockeys()
    int horse_no = 0;
    int bracket = 0;         // 枠番
    char mark = ' ';         // trackman's mark code '0'..'4', '9' scratched, or blank
    bool scratched = false;  // 取消: no odds, no result
    double strength = 0;     // what the betting public sees
    double edge = 0;         // what the training adds to the race's performance (--edge)
    double win_probability = 0;
    int odds_tenths = 0;  // win odds × 10; 0 when scratched
    int popularity = 0;   // 人気, 1 for the lowest odds; 0 when scratched
    int finish = 0;       // 着順; 0 until run and for a scratched runner
    int index = 0;        // 指数 earned in this race
    char training = ' ';  // training evaluation code '1'..'5' or blank
};

struct Payout {
    int first = 0;       // horse or bracket number
    int second = 0;      // 0 for win and place
    long yen = 0;        // per 100 yen
    int popularity = 0;  // 0 for win and place
};

struct RaceResult {
    std::vector<Payout> win, place, bracket_quinella, quinella, wide;
};

struct Race {
    std::string venue_code;
    int meeting_no = 1;
    int meeting_day = 1;
    int race_no = 1;
    int race_class = 0;
    std::string name;             // UTF-8
    std::string post_time;        // "HH:MM"
    std::vector<Runner> runners;  // by horse number
    bool run = false;
    RaceResult result;
};

struct RaceDay {
    int index = 0;
    std::string date;  // YYYYMMDD
    std::string weekday_code;
    std::vector<Race> races;  // first venue's races 1..12, then the second venue's
};

inline constexpr int kRacesPerVenue = 12;
inline constexpr int kMinRunners = 8;
inline constexpr int kMaxRunners = 18;

// What the generator hides in the data, for a model to find: `edge` × (training grade − 3)
// added to each runner's performance; with `informed`, to what the public sees as well.
struct SeasonEdge {
    double edge = 0;
    bool informed = false;
};

class Season {
public:
    explicit Season(std::uint64_t seed, SeasonEdge edge = {});

    // Race day `index`, days being planned in order: two venues of twelve races, runners, odds and
    // marks. Races numbered below `unrun_from` are run and settled; the others are still to be run.
    RaceDay plan_day(int index, int unrun_from = kRacesPerVenue + 1);

    // Adds the day's results to the horses' past races and to the horses' and jockeys'
    // counts, so that the next day's records show them.
    void apply(const RaceDay& day);

    const std::vector<Horse>& horses() const { return m_horses; }
    const std::vector<Jockey>& jockeys() const { return m_jockeys; }

private:
    int new_horse(int race_class, bool debut);
    std::vector<int> pick_horses(int race_class, bool debut, int count, int day_index,
                                 std::vector<bool>& running);
    Race plan_race(const RaceDay& day, int venue, int race_no, std::vector<bool>& running);
    void run_race(Race& race);
    void start_year(int year, Day first_race_day);

    Rng m_rng;
    SeasonEdge m_edge;
    std::vector<Horse> m_horses;
    std::vector<int> m_active;  // horses not yet retired, in the order of m_horses
    std::vector<Jockey> m_jockeys;
    std::set<std::string> m_names;  // horse and jockey names in use
    int m_next_serial = 1;
    int m_year = 0;      // of the race day planned last
    Day m_year_start{};  // the first race day of that year
};

}  // namespace pelko::sample
