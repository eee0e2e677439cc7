/*
 * Describes the jockey record, which has no race header. The jockey code is at its start. The four
 * 5-byte fields for wins, seconds, thirds and unplaced lie back to back from offset 207.
 */
#pragma once
// type_kol_kis (KolKis): one jockey per record with the jockey's results, from kol_kis.kd2.

#include "store/kol_record.h"

namespace pelko {

class KolKis : public KolRecord<KolKis, 1729> {
public:
    static constexpr KolField kJockeyCode{0, 5};
    static constexpr KolField kWins{207, 5};      // 1着
    static constexpr KolField kSeconds{212, 5};   // 2着
    static constexpr KolField kThirds{217, 5};    // 3着
    static constexpr KolField kUnplaced{222, 5};  // 着外

    std::string_view jockey_code() const { return field(kJockeyCode); }
    std::string_view wins() const { return field(kWins); }
    std::string_view seconds() const { return field(kSeconds); }
    std::string_view thirds() const { return field(kThirds); }
    std::string_view unplaced() const { return field(kUnplaced); }
};

// The 17 widths skipped after the 5-byte code add up to 202, which puts the wins at 207.
static_assert(KolKis::kWins.offset ==
              KolKis::kJockeyCode.end() +
                  widths({32, 8, 48, 8, 4, 1, 2, 1, 1, 5, 32, 8, 2, 1, 1, 8, 40}));
static_assert(KolKis::kTrailer.offset ==
              KolKis::kUnplaced.end() + widths({4 * 5, 12 * 3, 2 * widths({7, 6}), 176 * 3, 150, 24,
                                                12, 26, 12, 60, 144, 192, 120, 150}));
static_assert(KolKis::kLength == 1729);

}  // namespace pelko
