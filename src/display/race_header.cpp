/*
 * Builds the race header labels from the loaded race card. Each field is cut from the card at its
 * KolDen1 offset and length and decoded from CP932 for display. Numbers go through the "##" mask;
 * weekday and venue codes become names when a name is known and are otherwise shown as the decoded
 * stored code.
 */
#include "display/race_header.h"

#include "common/display_mask.h"
#include "common/fixed_field.h"
#include "common/sjis.h"
#include "race/text_chars.h"
#include "store/kol_codes.h"
#include "store/kol_den1.h"

namespace pelko {
namespace {

std::string_view card_field(const RaceWorkingSet& set, KolField field) {
    // The raw bytes, not decoded, so the code tables receive the field as stored.
    return field_bytes(set.race_card, field.offset, field.length);
}

// The field as stored, decoded for display.
std::string card_text(const RaceWorkingSet& set, KolField field) {
    return decode_cp932(card_field(set, field));
}

std::string number_text(std::string_view text) { return format_mask(text, "##"_mask); }

}  // namespace

void show_race_date(const RaceWorkingSet& set, std::string& Label3, std::string& Label9) {
    // A weekday name takes two characters with its blank, as an unknown code does.
    std::string_view weekday = weekday_name(card_field(set, KolDen1::kWeekdayCode));
    std::string weekday_text =
        weekday.empty() ? card_text(set, KolDen1::kWeekdayCode) : std::string(weekday) + " ";
    const std::string date = card_text(set, KolDen1::kRaceDate);
    // mid_chars counts from 1: characters 5-6 of the date field give the month and 7-8 the day,
    // while the year comes from its own field.
    Label3 = number_text(card_text(set, KolDen1::kYear)) + "年" +
             number_text(mid_chars(date, 5, 2)) + "月" + number_text(mid_chars(date, 7, 2)) +
             "日(" + weekday_text + ")";
    // The post time is appended as stored, without a mask.
    Label9 = "発走時間" + card_text(set, KolDen1::kPostTime);
}

void show_race_title(const RaceWorkingSet& set, std::string& Label4) {
    std::string_view venue = venue_name(card_field(set, KolDen1::kVenueCode));
    // A venue code with no name is shown as the decoded stored code.
    std::string venue_text =
        venue.empty() ? card_text(set, KolDen1::kVenueCode) : std::string(venue);
    // Meeting number, meeting day and race number each go through the "##" mask before their
    // suffix.
    Label4 = number_text(card_text(set, KolDen1::kMeetingNo)) + "回" + venue_text +
             number_text(card_text(set, KolDen1::kMeetingDay)) + "日" +
             number_text(card_text(set, KolDen1::kRaceNo)) + "Ｒ";
}

void show_race_name(const RaceWorkingSet& set, std::string& Label5) {
    Label5 = card_text(set, KolDen1::kRaceName);
}

}  // namespace pelko
