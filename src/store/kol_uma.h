/*
 * Lays out one horse record as named fields at fixed byte offsets, plus five past-race blocks of
 * equal length. The index field of a past race is found by arithmetic on its block number. Each
 * accessor returns an untrimmed view into the record through KolRecord's field. The static_asserts
 * tie each chosen offset to the sum of the field widths before it, so a width changed in any list
 * fails the build instead of silently shifting a field.
 */
#pragma once
// type_kol_uma (KolUma): one horse per record (career counts and its last five races), from
// kol_uma.kd2.

#include "store/kol_record.h"

namespace pelko {

class KolUma : public KolRecord<KolUma, 5166> {
public:
    static constexpr KolField kHorseId{0, 7};
    static constexpr KolField kHorseName{7, 30};
    static constexpr KolField kWins{632, 3};      // 1着
    static constexpr KolField kSeconds{635, 3};   // 2着
    static constexpr KolField kThirds{638, 3};    // 3着
    static constexpr KolField kUnplaced{641, 3};  // 着外

    // Past-race block k (1..5): the k-th most recent race, 590 bytes each.
    static constexpr int kPastRaces = 5;
    static constexpr std::size_t kBlockOffset = 1064;
    static constexpr std::size_t kBlockLength = 590;
    // The index (指数) of past race k.
    static constexpr KolField race_index_field(int k) {
        // Block k starts at kBlockOffset + 590 * (k - 1), and the index sits 251 bytes into it: k
        // = 1 gives 1064 + 251 = 1315, and k = 5 gives 1064 + 2360 + 251 = 3675, which the assert
        // below checks.
        return {kBlockOffset + kBlockLength * static_cast<std::size_t>(k - 1) + 251, 3};
    }

    std::string_view horse_id() const { return field(kHorseId); }
    std::string_view horse_name() const { return field(kHorseName); }
    std::string_view wins() const { return field(kWins); }
    std::string_view seconds() const { return field(kSeconds); }
    std::string_view thirds() const { return field(kThirds); }
    std::string_view unplaced() const { return field(kUnplaced); }
    std::string_view race_index(int k) const { return field(race_index_field(k)); }
};

// The gap between the end of the horse name and the win count is the sum of these widths; a nested
// widths list multiplied by a count stands for a group repeated that many times.
static_assert(KolUma::kWins.offset ==
              KolUma::kHorseName.end() +
                  widths({40,    4,  4,  2,  2, 3, 2,  1, 2, 4 * widths({7, 34}), 82, 40,
                          20,    20, 40, 20, 5, 5, 32, 8, 2, 2 * widths({1, 8}),  6,  6 * 10,
                          5 * 1, 8}));
static_assert(KolUma::kBlockOffset == KolUma::kUnplaced.end() + widths({4 * 3, 144 * 2, 120}));
static_assert(KolUma::race_index_field(1).offset ==
              KolUma::kBlockOffset +
                  widths({2,     4,  2, 2,  2,     8,  2, 4 * 1, 3,
                          30,    14, 1, 2,  18,    2,  2, 1,     2 * widths({1, 5, 2}),
                          4 * 1, 4,  2, 2,  4 * 1, 20, 1, 2,     2,
                          2,     1,  2, 40, 20,    20, 1, 3,     3,
                          3}));
static_assert(KolUma::kBlockLength ==
              KolUma::race_index_field(1).end() - KolUma::kBlockOffset +
                  widths({5, 32, 8, 1, 2, 5, 1,     1, 5, 32, 8,  2,  1, 1,     1,
                          2, 5,  2, 2, 2, 1, 1,     4, 2, 1,  3,  3,  3, 4 * 2, 1,
                          1, 8,  8, 6, 2, 2, 7 * 6, 1, 6, 1,  40, 30, 4, 40}));
static_assert(KolUma::race_index_field(5).offset == 3675);
// After the five past-race blocks come 50 repeats of one group, then the trailer; with the total
// length asserted next, this pins down every byte of the record.
static_assert(KolUma::kTrailer.offset == KolUma::kBlockOffset +
                                             KolUma::kPastRaces * KolUma::kBlockLength +
                                             50 * widths({2, 4, 2, 2, 2, 8, 1, 2}));
static_assert(KolUma::kLength == 5166);

}  // namespace pelko
