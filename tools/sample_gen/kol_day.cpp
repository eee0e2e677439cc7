/*
 * Builds one race day's KOL files in memory from a generated season. Each race gets a card record
 * and one entry per runner. Races that were run also get per-runner results and a payout record.
 * The day then gets one record per appearance of a horse that has a record, and one per jockey
 * seen. Filler writes each field into fixed-width records, zero-padding numbers to the field width
 * and encoding text to code page 932. It appends each finished record, with its CRLF trailer, to
 * the text of its file. The first text that fails to encode becomes the day's error, while every
 * other field is still filled.
 */
#include "kol_day.h"

#include <cstdio>
#include <set>

#include "common/sjis.h"
#include "store/kol_file.h"

namespace pelko::sample {
namespace {

namespace header = kol_race_header;

std::string digits(long value, std::size_t width) {
    char text[24];
    // Zero-pads to the given width: 7 in a width of 2 gives "07".
    std::snprintf(text, sizeof text, "%0*ld", static_cast<int>(width), value);
    return text;
}

// Fills records field by field; remembers the first text it could not encode.
class Filler {
public:
    template <typename Record>
    void text(Record& record, KolField field, const std::string& utf8) {
        std::optional<std::string> bytes = encode_cp932(utf8);
        if (!bytes) {
            // Only the first failure is kept. put is not called for that field, and filling goes
            // on, so one bad name does not stop the day.
            if (m_error.empty()) m_error = "not code page 932: " + utf8;
            return;
        }
        record.put(field, *bytes);
    }
    template <typename Record>
    void number(Record& record, KolField field, long value) {
        // The width comes from the field itself, so a number that fits fills its field exactly.
        record.put(field, digits(value, field.length));
    }
    template <typename Record>
    void race_header(Record& record, const RaceDay& day, const Race& race) {
        record.put(header::kVenueCode, race.venue_code);
        // The year is the first four characters of the "YYYYMMDD" date. Venue, date and weekday go
        // in as given; only the meeting, day and race numbers are padded.
        record.put(header::kYear, day.date.substr(0, 4));
        number(record, header::kMeetingNo, race.meeting_no);
        number(record, header::kMeetingDay, race.meeting_day);
        number(record, header::kRaceNo, race.race_no);
        record.put(header::kRaceDate, day.date);
        record.put(header::kWeekdayCode, day.weekday_code);
    }
    template <typename Record>
    void trailer(Record& record, std::string& file) {
        // The record's bytes are copied into the file text here, so every put must come before
        // this call.
        record.put(Record::kTrailer, "\r\n");
        file.append(record.bytes());
    }
    const std::string& error() const { return m_error; }

private:
    std::string m_error;
};

// Bracket and horse number follow the race header in runner records, as deliveries
// carry them (nothing reads them).
constexpr KolField kRunnerBracket{22, 1};
constexpr KolField kRunnerHorseNo{23, 2};
// These are name fields given as offset and length, the order in which in_block below builds a
// KolField.
constexpr KolField kDen2HorseName{32, 30};
constexpr KolField kSei2HorseName{34, 30};
constexpr KolField kKisJockeyName{5, 32};

void add_payouts(Filler& f, KolSei1& record, PayoutKind kind, const std::vector<Payout>& paid) {
    for (int n = 1; n <= KolSei1::payout_entries(kind); ++n) {
        const KolSei1::PayoutFields fields = KolSei1::payout_fields(kind, n);
        // An entry that did not pay holds zeros.
        const Payout p = n <= static_cast<int>(paid.size()) ? paid[n - 1] : Payout{};
        f.number(record, fields.first, p.first);
        if (fields.second.length) f.number(record, fields.second, p.second);
        f.number(record, fields.payout, p.yen);
        if (fields.popularity.length) f.number(record, fields.popularity, p.popularity);
    }
}

}  // namespace

KolDay write_kol_day(const RaceDay& day, const Season& season) {
    Filler f;
    std::string den1, den2, sei1, sei2, uma, kis;
    // horses keeps every appearance in running order. jockeys, a set, keeps each jockey index
    // once, in ascending order.
    std::vector<int> horses;
    std::set<int> jockeys;
    for (const Race& race : day.races) {
        KolDen1 card;
        f.race_header(card, day, race);
        f.text(card, KolDen1::kRaceName, race.name);
        card.put(KolDen1::kPostTime, race.post_time);
        for (const Runner& r : race.runners) {
            const Horse& horse = season.horses()[r.horse];
            const Jockey& jockey = season.jockeys()[r.jockey];
            // The runner's card fields are found by horse number, so slots follow horse numbers
            // and not the order of race.runners.
            const KolDen1::SlotFields slot = KolDen1::slot_fields(r.horse_no);
            f.number(card, slot.bracket_no, r.bracket);
            f.number(card, slot.horse_no, r.horse_no);
            card.put(slot.horse_id, horse.id);

            KolDen2 entry;
            f.race_header(entry, day, race);
            f.number(entry, kRunnerBracket, r.bracket);
            f.number(entry, kRunnerHorseNo, r.horse_no);
            entry.put(KolDen2::kHorseId, horse.id);
            f.text(entry, kDen2HorseName, horse.name);
            entry.put(KolDen2::kJockeyCode, jockey.code);
            f.text(entry, KolDen2::kJockeyName, jockey.name);
            // mark and training are single characters, stored as one-byte strings.
            entry.put(KolDen2::kMarkCode, std::string(1, r.mark));
            f.trailer(entry, den2);

            // A race that was not run still gets its card and entries, but no result records.
            if (race.run) {
                KolSei2 result;
                f.race_header(result, day, race);
                f.number(result, kRunnerBracket, r.bracket);
                f.number(result, kRunnerHorseNo, r.horse_no);
                result.put(KolSei2::kHorseId, horse.id);
                f.text(result, kSei2HorseName, horse.name);
                // For a scratched runner, popularity, odds and finish are not put. The training
                // code still is.
                if (!r.scratched) {
                    f.number(result, KolSei2::kPopularity, r.popularity);
                    f.number(result, KolSei2::kWinOdds, r.odds_tenths);
                    f.number(result, KolSei2::kFinishingPosition, r.finish);
                }
                result.put(KolSei2::kTrainingCode, std::string(1, r.training));
                f.trailer(result, sei2);
            }
            if (horse.has_record) horses.push_back(r.horse);
            jockeys.insert(r.jockey);
        }
        // The card's trailer comes only after every runner slot is filled, giving one den1 record
        // per race.
        f.trailer(card, den1);

        if (race.run) {
            KolSei1 result;
            f.race_header(result, day, race);
            add_payouts(f, result, PayoutKind::win, race.result.win);
            add_payouts(f, result, PayoutKind::place, race.result.place);
            add_payouts(f, result, PayoutKind::bracket_quinella, race.result.bracket_quinella);
            add_payouts(f, result, PayoutKind::quinella, race.result.quinella);
            add_payouts(f, result, PayoutKind::wide, race.result.wide);
            f.trailer(result, sei1);
        }
    }

    for (int h : horses) {
        const Horse& horse = season.horses()[h];
        KolUma record;
        record.put(KolUma::kHorseId, horse.id);
        f.text(record, KolUma::kHorseName, horse.name);
        f.number(record, KolUma::kWins, horse.wins);
        f.number(record, KolUma::kSeconds, horse.seconds);
        f.number(record, KolUma::kThirds, horse.thirds);
        f.number(record, KolUma::kUnplaced, horse.unplaced);
        for (std::size_t k = 0; k < horse.past.size(); ++k) {
            // Each past-race block opens with the race header of that race.
            const PastRace& past = horse.past[k];
            // Past race k has its own block starting at kBlockOffset + k × kBlockLength. in_block
            // shifts each race-header field by that start.
            const std::size_t at = KolUma::kBlockOffset + KolUma::kBlockLength * k;
            auto in_block = [at](KolField field) {
                return KolField{at + field.offset, field.length};
            };
            record.put(in_block(header::kVenueCode), past.venue_code);
            record.put(in_block(header::kYear), past.date.substr(0, 4));
            f.number(record, in_block(header::kMeetingNo), past.meeting_no);
            f.number(record, in_block(header::kMeetingDay), past.meeting_day);
            f.number(record, in_block(header::kRaceNo), past.race_no);
            record.put(in_block(header::kRaceDate), past.date);
            record.put(in_block(header::kWeekdayCode), past.weekday_code);
            // race_index_field counts blocks from 1, so past race k uses k+1.
            f.number(record, KolUma::race_index_field(static_cast<int>(k) + 1), past.index);
        }
        f.trailer(record, uma);
    }
    for (int j : jockeys) {
        const Jockey& jockey = season.jockeys()[j];
        KolKis record;
        record.put(KolKis::kJockeyCode, jockey.code);
        f.text(record, kKisJockeyName, jockey.name);
        f.number(record, KolKis::kWins, jockey.wins);
        f.number(record, KolKis::kSeconds, jockey.seconds);
        f.number(record, KolKis::kThirds, jockey.thirds);
        f.number(record, KolKis::kUnplaced, jockey.unplaced);
        f.trailer(record, kis);
    }

    KolDay result;
    // The error is empty when every text encoded. The files are returned filled either way.
    result.error = f.error();
    // The six files are keyed by their KOL names. A file with no records, such as sei1 on a day
    // with no run race, is empty.
    result.files = {{std::string(kKolDen1File.name), den1}, {std::string(kKolDen2File.name), den2},
                    {std::string(kKolSei1File.name), sei1}, {std::string(kKolSei2File.name), sei2},
                    {std::string(kKolUmaFile.name), uma},   {std::string(kKolKisFile.name), kis}};
    return result;
}

}  // namespace pelko::sample
