#pragma once
// What the bets of one race staked and returned, for the method and for the baselines.

#include <array>
#include <string>
#include <vector>

namespace pelko {

// The bet kinds of the method, in report order.
enum class BetKind { win, place, quinella, wide, bracket };
inline constexpr int kBetKindCount = 5;

// The naive baselines: the favourite (popularity 1) to win and to place, and the pair of
// popularity 1 and 2 as quinella and wide.
enum class BaselineKind { fav_win, fav_place, fav_quinella, fav_wide };
inline constexpr int kBaselineKindCount = 4;

inline constexpr int kSweepMaxPoints = 18;

// Bets of one kind in one race; every bet stakes 100 yen.
struct BetTally {
    int bets = 0;
    int hits = 0;
    long long staked = 0;    // yen
    long long returned = 0;  // yen
};

struct RaceOutcome {
    std::string race_file;  // e.g. 200001050511.dat
    int race_date = 0;      // YYYYMMDD
    std::array<BetTally, kBetKindCount> kinds;
    std::array<BetTally, kBaselineKindCount> baselines;
    // With a sweep: index n - 1 holds the quinella (wide) bets of the first n combinations.
    std::vector<BetTally> sweep_quinella;
    std::vector<BetTally> sweep_wide;
};

}  // namespace pelko
