#pragma once
// What the bets of one race staked and returned, for the method and for the baselines.

#include <array>
#include <string>
#include <vector>

#include "common/error.h"

namespace pelko {

// The bet kinds of the method, in report order.
enum class BetKind { win, place, quinella, wide, bracket };
inline constexpr int kBetKindCount = 5;

// The naive baselines: the favourite (popularity 1) to win and to place, and the pair of
// popularity 1 and 2 as quinella and wide.
enum class BaselineKind { fav_win, fav_place, fav_quinella, fav_wide };
inline constexpr int kBaselineKindCount = 4;

inline constexpr int kSweepMaxPoints = 18;

// The model's bet kinds, shown only when value bets are asked for: win on each starter whose
// probability times odds reaches the threshold, win on the most likely starter, and the most
// likely quinella and wide pairs.
enum class ValueKind { win_value, win_model, quinella_model, wide_model };
inline constexpr int kValueKindCount = 4;

// Bets of one kind in one race; every bet stakes 100 yen.
struct BetTally {
    int bets = 0;
    int hits = 0;
    long long staked = 0;    // yen
    long long returned = 0;  // yen
};

// The features whose ranks are weighed against the finish: the nine deviation values of a
// runner (RunnerFigures::deviations) and its total deviation value (total_deviation).
inline constexpr int kImpactFeatureCount = 10;
inline constexpr int kImpactRanks = 3;

// One feature in one race: its runners with a value, ranked by it, highest first.
struct FeatureRanking {
    int ranked = 0;          // runners with a value
    int ranked_winners = 0;  // of them, result_rank 1
    // The result_rank of the runners at ranks 1 to 3; 0 past `ranked` or with no finish.
    std::array<int, kImpactRanks> finish{};
};

// The pick: the first runner row of pc_total_rank 1, the one the win bet names first.
struct RacePick {
    int horse = 0;       // horse number; 0 when the race has no pick
    int popularity = 0;  // 0 when none is stored
    std::string odds;    // as the race result holds it
};

// One of the model's bets: its kind, the popularity of its horse (of a pair, the horse the
// model rates more likely; 0 when none is stored) and what it returned.
struct ValueBet {
    ValueKind kind = ValueKind::win_value;
    int popularity = 0;
    bool hit = false;
    long long returned = 0;  // yen
};

struct RaceOutcome {
    std::string race_file;  // e.g. 200001050511.dat
    // Store files of the race that are there but could not be read: the race is not scored.
    std::vector<Error> unreadable_files;
    std::string year;        // the year folder it is listed in, "2000"
    int race_date = 0;       // YYYYMMDD
    std::string venue_code;  // "05", from the file name
    std::string venue;       // its racecourse as the race list names it
    int race_number = 0;
    std::string race_name;  // trailing blanks dropped
    int field_size = 0;     // runner rows with a horse number
    RacePick pick;
    std::array<FeatureRanking, kImpactFeatureCount> features{};
    std::array<BetTally, kBetKindCount> kinds;
    std::array<BetTally, kBaselineKindCount> baselines;
    // With a sweep: index n - 1 holds the quinella (wide) bets of the first n combinations.
    std::vector<BetTally> sweep_quinella;
    std::vector<BetTally> sweep_wide;
    // With value bets and walk-forward probabilities for the race: the tallies of
    // score_value_bets, and each bet of the four kinds; empty otherwise.
    std::vector<BetTally> value;
    std::vector<ValueBet> value_bets;
};

}  // namespace pelko
