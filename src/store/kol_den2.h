/*
 * Describes the runner-entry record. It holds the year and race date of the shared race header,
 * then the horse id, the jockey code and name, and the trackman's mark. Each is read by offset
 * from the stored bytes. The static_asserts rebuild every offset from the widths of the fields in
 * between, up to the 2-byte trailer at 741.
 */
#pragma once
// type_kol_den2 (KolDen2): one runner entry per record (jockey and mark), from kol_den2.kd2.

#include "store/kol_race_header.h"
#include "store/kol_record.h"

namespace pelko {

class KolDen2 : public KolRecord<KolDen2, 743> {
public:
    static constexpr KolField kYear = kol_race_header::kYear;
    static constexpr KolField kRaceDate = kol_race_header::kRaceDate;
    static constexpr KolField kHorseId{25, 7};
    static constexpr KolField kJockeyCode{151, 5};
    static constexpr KolField kJockeyName{156, 32};
    // Trackman's mark: "0".."4", "9" (scratched) or blank.
    static constexpr KolField kMarkCode{254, 1};

    std::string_view year() const { return field(kYear); }
    std::string_view race_date() const { return field(kRaceDate); }
    std::string_view horse_id() const { return field(kHorseId); }
    std::string_view jockey_code() const { return field(kJockeyCode); }
    std::string_view jockey_name() const { return field(kJockeyName); }
    std::string_view mark_code() const { return field(kMarkCode); }
};

// The horse id is at 25: the race date ends at 20, followed by 2 + 1 + 2 skipped bytes.
static_assert(KolDen2::kHorseId.offset == KolDen2::kRaceDate.end() + widths({2, 1, 2}));
static_assert(KolDen2::kJockeyCode.offset ==
              KolDen2::kHorseId.end() + widths({30, 2, 1, 2, 40, 20, 20, 1, 3}));
static_assert(KolDen2::kJockeyName.offset == KolDen2::kJockeyCode.end());
static_assert(KolDen2::kMarkCode.offset ==
              KolDen2::kJockeyName.end() + widths({8, 1, 2, 5, 1, 1, 5, 32, 8, 2, 1}));
static_assert(KolDen2::kTrailer.offset ==
              KolDen2::kMarkCode.end() +
                  widths({1, 8, 8, 6, 2, 2, 7 * 6, 1, 6, 1, 40, 117, 117, 1, 86, 8, 4, 36}));
static_assert(KolDen2::kLength == 743);

}  // namespace pelko
