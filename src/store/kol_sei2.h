#pragma once
// type_kol_sei2 (KolSei2): one runner result per record (popularity, odds, finishing position,
// training), from kol_sei2.kd2.

#include <optional>

#include "store/kol_race_header.h"
#include "store/kol_record.h"

namespace pelko {

class KolSei2 : public KolRecord<KolSei2, 474> {
public:
    static constexpr KolField kYear = kol_race_header::kYear;
    static constexpr KolField kRaceDate = kol_race_header::kRaceDate;
    static constexpr KolField kHorseId{27, 7};
    static constexpr KolField kPopularity{267, 2};         // 人気, win popularity rank
    static constexpr KolField kWinOdds{269, 5};            // in tenths: 00153 is 15.3
    static constexpr KolField kFinishingPosition{274, 2};  // 着順
    static constexpr KolField kTrainingCode{383, 1};

    std::string_view year() const { return field(kYear); }
    std::string_view race_date() const { return field(kRaceDate); }
    std::string_view horse_id() const { return field(kHorseId); }
    std::string_view popularity() const { return field(kPopularity); }
    std::string_view win_odds() const { return field(kWinOdds); }
    std::string_view finishing_position() const { return field(kFinishingPosition); }
    std::string_view training_code() const { return field(kTrainingCode); }
};

// Training grade 1..5 of a training evaluation code (numeric value 1 is grade 5, 4 is 4,
// 2 is 3, 5 is 2, 3 is 1); nullopt for any other code, blank included.
std::optional<int> training_grade(std::string_view training_code);

static_assert(KolSei2::kHorseId.offset == KolSei2::kRaceDate.end() + widths({2, 1, 2, 2}));
static_assert(KolSei2::kPopularity.offset ==
              KolSei2::kHorseId.end() + widths({30, 2, 1, 2, 40, 20, 20, 1, 4 * 3, 5, 32, 8,
                                                1,  2, 5, 1, 1,  5,  32, 8, 2,     1, 1,  1}));
static_assert(KolSei2::kWinOdds.offset == KolSei2::kPopularity.end());
static_assert(KolSei2::kFinishingPosition.offset == KolSei2::kWinOdds.end());
static_assert(KolSei2::kTrainingCode.offset ==
              KolSei2::kFinishingPosition.end() +
                  widths({2, 2, 1, 1, 4, 2, 1, 3, 3, 3, 4 * 2, 1, 1, 8, 8, 6, 2, 2, 7 * 6, 1, 6}));
static_assert(KolSei2::kTrailer.offset == KolSei2::kTrainingCode.end() + widths({40, 8, 4, 36}));
static_assert(KolSei2::kLength == 474);

}  // namespace pelko
