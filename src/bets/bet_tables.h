#pragma once
// The tables of the bet selection, indexed by the rows i < k of a pair of runners; the
// selection empties and rebuilds them on every run.

#include <array>
#include <string>

#include "race/race_working_set.h"

namespace pelko {

// A table indexed [row i 0..18][row k 0..18]; only pairs of runner rows i < k are used.
template <typename T>
using PairTable = std::array<std::array<T, kMaxRunners + 1>, kMaxRunners + 1>;

// Pairs among 18 runners: no pair rank can be higher.
inline constexpr int kMaxPairs = kMaxRunners * (kMaxRunners - 1) / 2;

struct BetTables {
    PairTable<double> pair_score{};        // sum of the two runners' scores
    PairTable<int> pair_rank{};            // 1 = best; 0 where no pair
    PairTable<std::string> quinella_pick;  // the pair as a quinella/wide combination
    PairTable<std::string> bracket_pick;   // the pair as a bracket quinella combination
};

}  // namespace pelko
