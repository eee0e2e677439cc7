// Arbitrary bytes cut into records of each KOL file: every accessor, the code tables and
// the store names. Each accessor reads the bytes at its field's offset, from a layout
// written out here; a store name must stay below its store folder whatever the record holds.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/sjis.h"
#include "import/kol_file_reader.h"
#include "store/kol_codes.h"
#include "store/kol_file.h"
#include "store/store_name.h"
#include "support/fuzz_check.h"

using namespace pelko;

namespace {

// Splits a code page 932 path at its "\" separators, never at the second byte of a
// double-byte character.
std::vector<std::string> path_parts(std::string_view path) {
    // Starts with one empty part, so a path without separators gives one part, and a leading,
    // trailing or doubled "\" leaves an empty part that check_part then refuses; "A\B.dat" gives
    // {"A", "B.dat"}.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        // A lead byte takes its next byte along, so a trail byte equal to '\' never splits the
        // path; a lead byte at the very end has no partner and is kept alone, for is_valid_cp932
        // to judge.
        if (is_cp932_lead_byte(b) && i + 1 < path.size()) {
            parts.back() += path.substr(i, 2);
            ++i;
        } else if (b == '\\') {
            parts.emplace_back();
        } else {
            parts.back() += static_cast<char>(b);
        }
    }
    return parts;
}

// A name part decoded as the host decodes it names exactly one entry of its folder.
void check_part(const std::string& part) {
    fuzz::check(is_valid_cp932(part), "name part is not Shift-JIS");
    // The checks below run on the decoded text, since that is what the host folder will hold, not
    // on the raw code page 932 bytes.
    const std::string decoded = decode_cp932(part);
    fuzz::check(!decoded.empty() && decoded != "." && decoded != "..",
                "name part leaves its folder");
    for (char c : decoded) {
        const auto b = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and 0x7F are refused here; bytes of 0x80 and above in the decoded
        // text pass.
        fuzz::check(b >= 0x20 && b != 0x7F, "name part holds a control character");
        fuzz::check(std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos,
                    "name part holds a reserved character");
    }
}

// `depth` folders, then the file; every folder is the file's path up to its separator.
void check_name(const StoreName& name, std::size_t depth) {
    // A refused name must carry neither file nor folders, so that nothing is created for a record
    // the naming refuses.
    if (!name.ok()) {
        fuzz::check(name.file.empty() && name.folders.empty(), "a refused name names a file");
        return;
    }
    fuzz::check(name.folders.size() == depth, "wrong number of folders");
    const std::vector<std::string> parts = path_parts(name.file);
    // depth folders plus the file make depth + 1 parts; one more part means a separator inside
    // what should be one name.
    fuzz::check(parts.size() == depth + 1, "file name has a separator of its own");
    for (const std::string& part : parts) check_part(part);
    fuzz::check(name.file.ends_with(".dat"), "store file without .dat");
    std::string folder;
    // Folders are the file's leading parts joined with a trailing "\": for "A\B\C.dat" at depth 2
    // they must be "A\" and then "A\B\".
    for (std::size_t k = 0; k < depth; ++k) {
        folder += parts[k] + "\\";
        fuzz::check(name.folders[k] == folder, "folder is not the file's own");
    }
}

// Plain ASCII letters, digits and blanks always make a name.
bool plain(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) {
        return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
    });
}

// An accessor reads the bytes at the field's offset in the record layout, as written out
// here rather than taken from the record types.
void same_as_at(std::string_view read, std::string_view record, std::size_t offset,
                std::size_t length) {
    fuzz::check(read == record.substr(offset, length), "an accessor reads another field");
}

template <typename Record>
void read_field(const Record& record, KolField f) {
    // Every field is read at its full length; records here are always whole, so a shorter view
    // means the field's offset and length overrun the record.
    const std::string_view bytes = record.field(f);
    fuzz::check(bytes.size() == f.length, "field cut short");
    const std::string text = record.text(f);
    fuzz::check(text.empty() || (text.front() != ' ' && text.back() != ' '), "text not trimmed");
    (void)record.number(f);
}

// put() keeps the record's length, cuts only between characters and pads with blanks.
template <typename Record>
void put_field(Record record, KolField f, std::string_view value) {
    // record is a copy, so each call writes into a fresh default record.
    const std::size_t kept = record.put(f, value);
    fuzz::check(record.bytes().size() == Record::kLength, "put changed the record length");
    fuzz::check(kept <= f.length && kept <= value.size(), "put kept too much");
    // Compares bools: if value is valid code page 932, the kept prefix must be too, so a cut
    // through a double-byte character fails; an invalid value sets no condition.
    fuzz::check(is_valid_cp932(value) <= is_valid_cp932(value.substr(0, kept)),
                "put cut inside a character");
    const std::string_view field = record.field(f);
    fuzz::check(field.substr(0, kept) == value.substr(0, kept), "put changed the value");
    // Whatever put left after the kept bytes, up to the field's end, must be blanks only.
    fuzz::check(field.substr(kept).find_first_not_of(' ') == std::string_view::npos,
                "put did not pad with blanks");
}

void den1(const KolDen1& r) {
    for (KolField f :
         {KolDen1::kVenueCode, KolDen1::kYear, KolDen1::kMeetingNo, KolDen1::kMeetingDay,
          KolDen1::kRaceNo, KolDen1::kRaceDate, KolDen1::kWeekdayCode, KolDen1::kRaceName,
          KolDen1::kPostTime, KolDen1::kTrailer}) {
        read_field(r, f);
    }
    const std::string_view b = r.bytes();
    same_as_at(r.venue_code(), b, 0, 2);
    same_as_at(r.year(), b, 2, 4);
    same_as_at(r.meeting_no(), b, 6, 2);
    same_as_at(r.meeting_day(), b, 8, 2);
    same_as_at(r.race_no(), b, 10, 2);
    same_as_at(r.race_date(), b, 12, 8);
    same_as_at(r.weekday_code(), b, 20, 2);
    same_as_at(r.race_name(), b, 28, 30);
    same_as_at(r.post_time(), b, 331, 5);
    same_as_at(r.field(KolDen1::kTrailer), b, 777, 2);
    // Slots are numbered from 1.
    for (int k = 1; k <= KolDen1::kSlotCount; ++k) {
        const KolDen1::SlotFields f = KolDen1::slot_fields(k);
        for (KolField field : {f.bracket_no, f.horse_no, f.horse_id}) read_field(r, field);
        const KolDen1::Slot slot = r.slot(k);
        // Each slot is 10 bytes (bracket 1, horse number 2, horse id 7) from offset 497, so slot 1
        // starts at 497 and slot 3 at 517.
        const std::size_t at = 497 + 10 * std::size_t(k - 1);
        same_as_at(slot.bracket_no, b, at, 1);
        same_as_at(slot.horse_no, b, at + 1, 2);
        same_as_at(slot.horse_id, b, at + 3, 7);
    }
    (void)venue_name(r.venue_code());
    (void)weekday_name(r.weekday_code());
    const StoreName name = store_name(r);
    check_name(name, 1);
    // Fields of ASCII letters, digits and blanks only must always give a name, so the naming
    // cannot refuse ordinary race cards.
    if (plain(r.year()) && plain(r.race_date()) && plain(r.venue_code()) && plain(r.race_no()))
        fuzz::check(name.ok(), "a plain race card has no name");
}

void sei1(const KolSei1& r) {
    for (KolField f : {KolSei1::kVenueCode, KolSei1::kYear, KolSei1::kRaceNo, KolSei1::kRaceDate}) {
        read_field(r, f);
    }
    for (PayoutKind kind : {PayoutKind::win, PayoutKind::place, PayoutKind::bracket_quinella,
                            PayoutKind::quinella, PayoutKind::wide}) {
        // Entries are numbered from 1 up to the count for the kind.
        for (int n = 1; n <= KolSei1::payout_entries(kind); ++n) {
            const KolSei1::PayoutFields f = KolSei1::payout_fields(kind, n);
            for (KolField field : {f.first, f.second, f.payout, f.popularity}) read_field(r, field);
            const KolSei1::Payout payout = r.payout(kind, n);
            const std::size_t k = std::size_t(n - 1);
            const std::string_view b = r.bytes();
            switch (kind) {
                case PayoutKind::win:
                case PayoutKind::place: {
                    // Win and place entries are 8 bytes (horse 2, payout 6), win from 381 and
                    // place from 405, so win entry 2 starts at 389.
                    const std::size_t at = (kind == PayoutKind::win ? 381 : 405) + 8 * k;
                    same_as_at(payout.first, b, at, 2);
                    same_as_at(payout.payout, b, at + 2, 6);
                    break;
                }
                case PayoutKind::bracket_quinella: {
                    // Bracket quinella entries are 10 bytes: two 1-byte brackets, a 6-byte payout
                    // and a 2-byte popularity.
                    const std::size_t at = 445 + 10 * k;
                    same_as_at(payout.first, b, at, 1);
                    same_as_at(payout.second, b, at + 1, 1);
                    same_as_at(payout.payout, b, at + 2, 6);
                    same_as_at(payout.popularity, b, at + 8, 2);
                    break;
                }
                case PayoutKind::quinella:
                case PayoutKind::wide: {
                    // Quinella and wide entries are 14 bytes (2 + 2 + 7 + 3), from 475 and 517, so
                    // quinella entry 3 starts at 503.
                    const std::size_t at = (kind == PayoutKind::quinella ? 475 : 517) + 14 * k;
                    same_as_at(payout.first, b, at, 2);
                    same_as_at(payout.second, b, at + 2, 2);
                    same_as_at(payout.payout, b, at + 4, 7);
                    same_as_at(payout.popularity, b, at + 11, 3);
                    break;
                }
            }
        }
    }
    // The race key fields sit at the same offsets as in a race card.
    same_as_at(r.venue_code(), r.bytes(), 0, 2);
    same_as_at(r.year(), r.bytes(), 2, 4);
    same_as_at(r.race_no(), r.bytes(), 10, 2);
    same_as_at(r.race_date(), r.bytes(), 12, 8);
    check_name(store_name(r), 1);
}

void den2(const KolDen2& r) {
    for (KolField f : {KolDen2::kYear, KolDen2::kRaceDate, KolDen2::kHorseId, KolDen2::kJockeyCode,
                       KolDen2::kJockeyName, KolDen2::kMarkCode}) {
        read_field(r, f);
    }
    const std::string_view b = r.bytes();
    same_as_at(r.year(), b, 2, 4);
    same_as_at(r.race_date(), b, 12, 8);
    same_as_at(r.horse_id(), b, 25, 7);
    same_as_at(r.jockey_code(), b, 151, 5);
    same_as_at(r.jockey_name(), b, 156, 32);
    same_as_at(r.mark_code(), b, 254, 1);
    // Runner files are named two folders deep; jockey files lie directly in their store folder.
    check_name(store_name(r), 2);
    check_name(jockey_file_name(r.jockey_code()), 0);
}

void sei2(const KolSei2& r) {
    for (KolField f : {KolSei2::kYear, KolSei2::kRaceDate, KolSei2::kHorseId, KolSei2::kPopularity,
                       KolSei2::kWinOdds, KolSei2::kFinishingPosition, KolSei2::kTrainingCode}) {
        read_field(r, f);
    }
    const std::string_view b = r.bytes();
    same_as_at(r.year(), b, 2, 4);
    same_as_at(r.race_date(), b, 12, 8);
    same_as_at(r.horse_id(), b, 27, 7);
    same_as_at(r.popularity(), b, 267, 2);
    same_as_at(r.win_odds(), b, 269, 5);
    same_as_at(r.finishing_position(), b, 274, 2);
    same_as_at(r.training_code(), b, 383, 1);
    const auto grade = training_grade(r.training_code());
    // A code that gives a grade gives one from 1 to 5.
    fuzz::check(!grade || (*grade >= 1 && *grade <= 5), "training grade out of range");
    check_name(store_name(r), 2);
}

// first_card is always set here, since each_record pads short input into at least one race card,
// visited before any horse record.
void uma(const KolUma& r, const KolDen1& first_card) {
    for (KolField f : {KolUma::kHorseId, KolUma::kHorseName, KolUma::kWins, KolUma::kSeconds,
                       KolUma::kThirds, KolUma::kUnplaced}) {
        read_field(r, f);
    }
    const std::string_view b = r.bytes();
    same_as_at(r.horse_id(), b, 0, 7);
    same_as_at(r.horse_name(), b, 7, 30);
    same_as_at(r.wins(), b, 632, 3);
    same_as_at(r.seconds(), b, 635, 3);
    same_as_at(r.field(KolUma::kThirds), b, 638, 3);
    same_as_at(r.field(KolUma::kUnplaced), b, 641, 3);
    for (int k = 1; k <= KolUma::kPastRaces; ++k) {
        // Race index k: for k = 2 it lies at 1064 + 590 + 251 = 1905.
        read_field(r, KolUma::race_index_field(k));
        // Block k of 590 bytes from offset 1064 holds its race's index at +251.
        same_as_at(r.race_index(k), b, 1064 + 590 * std::size_t(k - 1) + 251, 3);
    }
    check_name(store_name(r, first_card), 2);
}

void kis(const KolKis& r) {
    for (KolField f : {KolKis::kJockeyCode, KolKis::kWins, KolKis::kSeconds, KolKis::kThirds,
                       KolKis::kUnplaced}) {
        read_field(r, f);
    }
    const std::string_view b = r.bytes();
    same_as_at(r.field(KolKis::kJockeyCode), b, 0, 5);
    same_as_at(r.field(KolKis::kWins), b, 207, 5);
    same_as_at(r.field(KolKis::kSeconds), b, 212, 5);
    same_as_at(r.field(KolKis::kThirds), b, 217, 5);
    same_as_at(r.field(KolKis::kUnplaced), b, 222, 5);
    // Jockey record files take no folder, so the depth is 0.
    check_name(store_name(r), 0);
}

// Every whole record of the bytes read as a file of `Record`; bytes shorter than one record
// are padded with blanks into one, so that short inputs reach the fields too.
template <typename Record, typename Visit>
void each_record(std::string_view bytes, Visit visit) {
    std::string padded;
    // A 10-byte input, for instance, becomes one record of those 10 bytes followed by blanks up to
    // kLength.
    if (bytes.size() < Record::kLength) {
        padded.assign(bytes);
        padded.resize(Record::kLength, ' ');
        bytes = padded;
    }
    KolFileReader reader(bytes, Record::kLength);
    std::string_view record;
    std::uint64_t n = 0;
    while (reader.next(record)) {
        const auto parsed = Record::from_bytes(record);
        // Every whole record the reader hands over must parse, as from_bytes takes exactly kLength
        // bytes.
        fuzz::check(parsed.has_value(), "a whole record was refused");
        visit(*parsed);
        ++n;
    }
    fuzz::check(reader.status().ok(), "reading records from memory failed");
    // Counts must agree three ways; bytes of 2 * kLength + 3 give n = 2 and, on the next check, 3
    // partial bytes.
    fuzz::check(n == bytes.size() / Record::kLength && n == reader.whole_records(),
                "whole records miscounted");
    fuzz::check(reader.partial_bytes() == bytes.size() % Record::kLength,
                "partial record miscounted");
}

}  // namespace

// The same bytes are read as a file of each of the six record kinds in turn, then as a field
// value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // A record is exactly its length, never more or less.
    fuzz::check(KolDen1::from_bytes(bytes).has_value() == (size == KolDen1::kLength),
                "from_bytes took bytes of the wrong length");
    fuzz::check(KolKis::from_bytes(bytes).has_value() == (size == KolKis::kLength),
                "from_bytes took bytes of the wrong length");

    // The first race card is kept for the horse records, whose store names take their year and
    // date from it.
    KolDen1 first_card;
    bool have_card = false;
    each_record<KolDen1>(bytes, [&](const KolDen1& r) {
        den1(r);
        if (!have_card) first_card = r;
        have_card = true;
    });
    // Each kind reads the input from offset 0 with its own record length, so one byte sequence
    // reaches every layout.
    each_record<KolDen2>(bytes, den2);
    each_record<KolSei1>(bytes, sei1);
    each_record<KolSei2>(bytes, sei2);
    each_record<KolUma>(bytes, [&](const KolUma& r) { uma(r, first_card); });
    each_record<KolKis>(bytes, kis);

    // Writing the input's leading bytes into a field, as the sample generator fills records.
    const std::string_view value = bytes.substr(0, 40);
    // Value holds up to 40 leading bytes of the input, fewer when the input is shorter, into
    // fields of differing lengths so that cuts fall at varied points.
    put_field(KolDen1(), KolDen1::kRaceName, value);
    put_field(KolDen2(), KolDen2::kJockeyName, value);
    put_field(KolKis(), KolKis::kJockeyCode, value);
    return 0;
}
