#pragma once
// type_kol_sei1 (KolSei1): one race result per record with its payouts, from kol_sei1.kd2.

#include "store/kol_race_header.h"
#include "store/kol_record.h"

namespace pelko {

// 単勝 win, 複勝 place, 枠連 bracket quinella, 馬連 quinella, ワイド wide.
enum class PayoutKind { win, place, bracket_quinella, quinella, wide };

class KolSei1 : public KolRecord<KolSei1, 2756> {
public:
    static constexpr KolField kVenueCode = kol_race_header::kVenueCode;
    static constexpr KolField kYear = kol_race_header::kYear;
    static constexpr KolField kRaceNo = kol_race_header::kRaceNo;
    static constexpr KolField kRaceDate = kol_race_header::kRaceDate;

    // One payout entry: the winning number(s) (horse or bracket), the payout in yen and
    // the popularity. Win and place entries have no second number and no popularity
    // (fields of length 0).
    struct PayoutFields {
        KolField first, second, payout, popularity;
    };
    // Number of entries of a bet kind: 3, place 5.
    static constexpr int payout_entries(PayoutKind kind) {
        return kind == PayoutKind::place ? 5 : 3;
    }
    // Entry n (1-based) of a bet kind.
    static constexpr PayoutFields payout_fields(PayoutKind kind, int n) {
        const auto i = static_cast<std::size_t>(n - 1);
        switch (kind) {
            case PayoutKind::win:
            case PayoutKind::place: {
                const std::size_t at = (kind == PayoutKind::win ? 381 : 405) + 8 * i;
                return {{at, 2}, {at + 2, 0}, {at + 2, 6}, {at + 8, 0}};
            }
            case PayoutKind::bracket_quinella: {
                const std::size_t at = 445 + 10 * i;
                return {{at, 1}, {at + 1, 1}, {at + 2, 6}, {at + 8, 2}};
            }
            case PayoutKind::quinella:
            case PayoutKind::wide: {
                const std::size_t at = (kind == PayoutKind::quinella ? 475 : 517) + 14 * i;
                return {{at, 2}, {at + 2, 2}, {at + 4, 7}, {at + 11, 3}};
            }
        }
        return {};
    }

    struct Payout {
        std::string_view first, second, payout, popularity;
    };
    Payout payout(PayoutKind kind, int n) const {
        const PayoutFields f = payout_fields(kind, n);
        return {field(f.first), field(f.second), field(f.payout), field(f.popularity)};
    }

    std::string_view venue_code() const { return field(kVenueCode); }
    std::string_view year() const { return field(kYear); }
    std::string_view race_no() const { return field(kRaceNo); }
    std::string_view race_date() const { return field(kRaceDate); }
};

// The payout blocks follow each other without gaps, between the fields of the table.
static_assert(KolSei1::payout_fields(PayoutKind::win, 1).first.offset ==
              KolSei1::kRaceDate.end() + widths({2,     4 * 1, 3,    30,
                                                 14,    1,     2,    18,
                                                 2,     2,     1,    2 * widths({1, 5, 2}),
                                                 4 * 1, 4,     1,    2 * widths({8, 4, 30, 3, 8}),
                                                 2,     8,     4,    30,
                                                 3,     8,     2,    8 * 9,
                                                 1,     5,     2,    2,
                                                 4,     4,     4 * 1}));
static_assert(KolSei1::payout_fields(PayoutKind::place, 1).first.offset ==
              KolSei1::payout_fields(PayoutKind::win, 3).payout.end());
static_assert(KolSei1::payout_fields(PayoutKind::bracket_quinella, 1).first.offset ==
              KolSei1::payout_fields(PayoutKind::place, 5).payout.end());
static_assert(KolSei1::payout_fields(PayoutKind::quinella, 1).first.offset ==
              KolSei1::payout_fields(PayoutKind::bracket_quinella, 3).popularity.end());
static_assert(KolSei1::payout_fields(PayoutKind::wide, 1).first.offset ==
              KolSei1::payout_fields(PayoutKind::quinella, 3).popularity.end());
static_assert(KolSei1::kTrailer.offset ==
              KolSei1::payout_fields(PayoutKind::wide, 3).popularity.end() +
                  widths({4 * widths({4, 7, 3}), 140, 20, 18 * 3, 9 * widths({1, 2, 110}), 6 * 80,
                          8, 140, 28 * widths({1, 2, 7})}));
static_assert(KolSei1::kLength == 2756);

}  // namespace pelko
