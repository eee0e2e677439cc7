/*
 * Describes the race-card record: the shared 22-byte race header, the race name, the post time and
 * 28 runner slots of 10 bytes each. Every field is read straight from the stored bytes by its
 * offset. The static_asserts below rebuild each offset from the widths of all the fields in
 * between, so a wrong offset or length fails to compile.
 */
#pragma once
// type_kol_den1 (KolDen1): one race card (出馬表) per record, from kol_den1.kd2.

#include "store/kol_race_header.h"
#include "store/kol_record.h"

namespace pelko {

class KolDen1 : public KolRecord<KolDen1, 779> {
public:
    static constexpr KolField kVenueCode = kol_race_header::kVenueCode;
    static constexpr KolField kYear = kol_race_header::kYear;
    static constexpr KolField kMeetingNo = kol_race_header::kMeetingNo;
    static constexpr KolField kMeetingDay = kol_race_header::kMeetingDay;
    static constexpr KolField kRaceNo = kol_race_header::kRaceNo;
    static constexpr KolField kRaceDate = kol_race_header::kRaceDate;
    static constexpr KolField kWeekdayCode = kol_race_header::kWeekdayCode;
    static constexpr KolField kRaceName{28, 30};
    static constexpr KolField kPostTime{331, 5};

    // Runner slot k (1..28): bracket number (枠番), horse number (馬番; blank or zero for an
    // empty slot) and horse id. Slots 1..18 are read, the rest are carried along.
    static constexpr int kSlotCount = 28;
    static constexpr int kReadSlots = 18;
    struct SlotFields {
        KolField bracket_no, horse_no, horse_id;
    };
    static constexpr SlotFields slot_fields(int k) {
        // Slot k starts 10 bytes after slot k-1. Slot 1 is at 497 and slot 18 at 497 + 170 = 667.
        // Slot 28 is at 767, and its horse id ends at 777, where the 2-byte trailer begins.
        const std::size_t at = 497 + 10 * static_cast<std::size_t>(k - 1);
        // Within a slot the bracket number is byte 0, the horse number bytes 1 and 2, and the
        // horse id bytes 3 to 9.
        return {{at, 1}, {at + 1, 2}, {at + 3, 7}};
    }

    struct Slot {
        std::string_view bracket_no, horse_no, horse_id;
    };
    // k is expected in 1..28; other values give offsets outside the slot block.
    Slot slot(int k) const {
        const SlotFields f = slot_fields(k);
        return {field(f.bracket_no), field(f.horse_no), field(f.horse_id)};
    }

    std::string_view venue_code() const { return field(kVenueCode); }
    std::string_view year() const { return field(kYear); }
    std::string_view meeting_no() const { return field(kMeetingNo); }
    std::string_view meeting_day() const { return field(kMeetingDay); }
    std::string_view race_no() const { return field(kRaceNo); }
    std::string_view race_date() const { return field(kRaceDate); }
    std::string_view weekday_code() const { return field(kWeekdayCode); }
    std::string_view race_name() const { return field(kRaceName); }
    std::string_view post_time() const { return field(kPostTime); }
};

// The layout against its field table, the fields nothing interprets included.
static_assert(KolDen1::kRaceName.offset == KolDen1::kWeekdayCode.end() + widths({1, 1, 1, 3}));
static_assert(
    KolDen1::kPostTime.offset ==
    KolDen1::kRaceName.end() +
        widths({14, 1, 2, 18, 2, 2, 1, 1,     5, 4 * 1, 4, 1, 2 * widths({8, 4, 30, 3, 8}),
                2,  8, 4, 30, 3, 8, 2, 6 * 9, 1}));
static_assert(KolDen1::slot_fields(1).bracket_no.offset ==
              KolDen1::kPostTime.end() + widths({2, 2, 4, 4, 1, 8, 140}));
static_assert(KolDen1::slot_fields(KolDen1::kSlotCount).horse_id.end() == KolDen1::kTrailer.offset);
static_assert(KolDen1::kLength == 779);

}  // namespace pelko
