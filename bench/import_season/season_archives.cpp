/*
 * Generates a repeatable synthetic racing season as KOL records and packs each race day into an
 * LZH archive with jlha. A Season holds a seeded generator and a lasting population of 4000 horses
 * and 120 jockeys. write_season calls day for each index in order, so every day's records depend
 * on the results drawn for the days before it. day builds six record streams, one per KOL file.
 * pack_day writes them into a private temporary folder, runs the packer there and renames the
 * archive into the target folder.
 */
#include "season_archives.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <numeric>
#include <random>
#include <string_view>
#include <vector>

#include "common/sjis.h"
#include "jlha_packer.h"
#include "store/kol_file.h"

namespace pelko::bench {
namespace {

namespace fs = std::filesystem;
namespace header = kol_race_header;

constexpr int kMaxDays = 104;
constexpr int kVenuesPerDay = 2;
constexpr int kRacesPerVenue = 12;
constexpr int kHorses = 4000;
constexpr int kJockeys = 120;
constexpr int kJockeysPerDay = 70;  // about as many as ride on one day of real data
constexpr int kPastRaces = 5;

// Fields the readers never look at, placed where the layouts keep names.
constexpr KolField kDen2HorseName{32, 30};
constexpr KolField kSei2HorseName{34, 30};
constexpr KolField kKisJockeyName{5, 32};

constexpr std::array<std::string_view, 16> kNameParts = {
    "ソラ", "カゼ",   "ホシ",   "ヒカリ", "ミライ", "スター", "ブルー",   "ゴールド",
    "ユメ", "ツバサ", "ナギサ", "モミジ", "フジ",   "エース", "ドリーム", "ポラリス"};
constexpr std::array<std::string_view, 8> kFamilyNames = {"佐藤", "鈴木", "高橋", "田中",
                                                          "渡辺", "伊藤", "中村", "小林"};
constexpr std::array<std::string_view, 8> kGivenNames = {"一郎", "健太", "誠", "大輔",
                                                         "翔",   "隆",   "亮", "剛"};

// Tally of finishes: any finish other than 1, 2 or 3 counts as unplaced.
struct Record {
    int wins = 0, seconds = 0, thirds = 0, unplaced = 0;

    void add(int finish) {
        if (finish == 1)
            ++wins;
        else if (finish == 2)
            ++seconds;
        else if (finish == 3)
            ++thirds;
        else
            ++unplaced;
    }
};

struct PastRace {
    std::string date;
    std::string venue_code;
    int race_no = 0;
    // A per-race figure, 90 for a winner and 40 to 99 otherwise, written as three digits into the
    // horse's UMA record.
    int index = 0;
};

struct Horse {
    std::string id;
    std::string name;  // code page 932
    Record record;
    std::vector<PastRace> past;  // latest first
};

struct Jockey {
    std::string code;
    std::string name;
    Record record;
};

// Left-pads with zeros to width and never truncates: digits(7, 2) gives "07" and digits(123, 2)
// gives "123".
std::string digits(long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// A name that cannot be encoded becomes empty rather than failing.
std::string cp932(std::string_view utf8) { return encode_cp932(utf8).value_or(""); }

std::string race_day_date(int index) {
    using namespace std::chrono;
    // Index pairs map to weekends: index 0 is 8 January 2000, index 1 the day after, index 2 a
    // week after index 0, so index 5 is 23 January.
    const sys_days day = sys_days(2000y / January / 8) + days(7 * (index / 2) + index % 2);
    const year_month_day ymd(day);
    return digits(static_cast<int>(ymd.year()), 4) + digits(unsigned(ymd.month()), 2) +
           digits(unsigned(ymd.day()), 2);
}

class Season {
public:
    // Builds the whole population from the seed before any day is drawn, so the generator is
    // always used in the same order and the same seed gives the same season.
    explicit Season(std::uint64_t seed) : m_rng(seed) {
        for (int h = 0; h < kHorses; ++h) {
            Horse horse;
            horse.id = digits(9600000 + h, 7);
            horse.name = cp932(std::string(pick(kNameParts)) + std::string(pick(kNameParts)));
            for (int k = 0; k < kPastRaces; ++k) {
                // The starting past races are random 1999 dates, so every horse's UMA record has
                // five filled blocks from the first day.
                horse.past.push_back({"1999" + digits(1 + below(12), 2) + digits(1 + below(28), 2),
                                      digits(1 + below(10), 2), 1 + below(12), 40 + below(60)});
            }
            m_horses.push_back(std::move(horse));
        }
        for (int j = 0; j < kJockeys; ++j) {
            Jockey jockey;
            jockey.code = digits(1001 + 3 * j, 5);
            jockey.name =
                cp932(std::string(pick(kFamilyNames)) + "　" + std::string(pick(kGivenNames)));
            // Starting tallies: up to 39 each of wins, seconds and thirds, and 100 to 399
            // unplaced.
            jockey.record = {below(40), below(40), below(40), 100 + below(300)};
            m_jockeys.push_back(std::move(jockey));
        }
    }

    // The six KOL files of race day `index`, by name; afterwards the day's results count.
    std::vector<std::pair<std::string, std::string>> day(int index) {
        const std::string date = race_day_date(index);
        std::string den1, den2, sei1, sei2, uma, kis;
        // Picks 70 of the 120 jockeys for the day and sorts them, so the KIS records come out in
        // jockey order.
        std::vector<int> riders(kJockeys);
        std::iota(riders.begin(), riders.end(), 0);
        std::shuffle(riders.begin(), riders.end(), m_rng);
        riders.resize(kJockeysPerDay);
        std::sort(riders.begin(), riders.end());
        // A horse runs at most once per day across both venues; at most 24 races of 16 runners
        // take 384 of the 4000 horses, so the rejection loop below always finds free horses.
        std::vector<bool> running(kHorses, false);
        std::vector<std::pair<int, int>> finishes;  // horse, jockey by finishing order

        for (int venue = 0; venue < kVenuesPerDay; ++venue) {
            // Venue codes are 05 and 08 on even day indexes and 06 and 09 on odd ones.
            const std::string venue_code = digits(5 + 3 * venue + index % 2, 2);
            for (int race_no = 1; race_no <= kRacesPerVenue; ++race_no) {
                const int field = 10 + below(7);
                // Each race reshuffles the day's riders and gives the first of them to the runners
                // in order; with at most 16 runners and 70 riders, no jockey rides twice in one
                // race.
                std::vector<int> horses, jockeys = riders;
                std::shuffle(jockeys.begin(), jockeys.end(), m_rng);
                while (static_cast<int>(horses.size()) < field) {
                    const int h = below(kHorses);
                    if (running[h]) continue;
                    running[h] = true;
                    horses.push_back(h);
                }
                KolDen1 card;
                KolSei1 result;
                race_header(card, venue_code, date, race_no, index);
                race_header(result, venue_code, date, race_no, index);
                card.put(KolDen1::kRaceName, cp932(std::string(pick(kNameParts)) + "ステークス"));
                // Post times step by thirty from race to race, so race 12 gives "1360".
                card.put(KolDen1::kPostTime, digits(1000 + 30 * race_no, 4));
                // order holds the finishing positions 1 to field, shuffled, so order[r] is where
                // runner r finished.
                std::vector<int> order(field);
                std::iota(order.begin(), order.end(), 1);
                std::shuffle(order.begin(), order.end(), m_rng);
                for (int r = 0; r < field; ++r) {
                    const Horse& horse = m_horses[horses[r]];
                    const Jockey& jockey = m_jockeys[jockeys[r]];
                    const KolDen1::SlotFields slot = KolDen1::slot_fields(r + 1);
                    // Runners pair into brackets: runners 1 and 2 are in bracket 1, and runner 16
                    // is in bracket 8.
                    card.put(slot.bracket_no, digits(1 + r / 2, 1));
                    card.put(slot.horse_no, digits(r + 1, 2));
                    card.put(slot.horse_id, horse.id);

                    KolDen2 entry;
                    race_header(entry, venue_code, date, race_no, index);
                    entry.put(KolDen2::kHorseId, horse.id);
                    entry.put(kDen2HorseName, horse.name);
                    entry.put(KolDen2::kJockeyCode, jockey.code);
                    entry.put(KolDen2::kJockeyName, jockey.name);
                    entry.put(KolDen2::kMarkCode, digits(below(5), 1));
                    den2 += with_trailer(entry);

                    KolSei2 run;
                    race_header(run, venue_code, date, race_no, index);
                    run.put(KolSei2::kHorseId, horse.id);
                    run.put(kSei2HorseName, horse.name);
                    run.put(KolSei2::kPopularity, digits(1 + below(field), 2));
                    run.put(KolSei2::kWinOdds, digits(15 + below(3000), 5));
                    run.put(KolSei2::kFinishingPosition, digits(order[r], 2));
                    run.put(KolSei2::kTrainingCode, digits(1 + below(5), 1));
                    sei2 += with_trailer(run);

                    // The UMA record is built before this race is added below, so it shows the
                    // horse's tallies and past races as they stood before the race.
                    uma += horse_record(horse);
                    finishes.emplace_back(horses[r], jockeys[r]);
                    // Newest first: the race is inserted at the front and the list is cut back to
                    // five, which drops the oldest.
                    m_horses[horses[r]].past.insert(
                        m_horses[horses[r]].past.begin(),
                        {date, venue_code, race_no, order[r] == 1 ? 90 : 40 + below(60)});
                    m_horses[horses[r]].past.resize(kPastRaces);
                    m_horses[horses[r]].record.add(order[r]);
                    m_jockeys[jockeys[r]].record.add(order[r]);
                }
                // Three win payout slots, each naming a random horse number from the field and a
                // payout of 100 to 9099.
                for (int k = 1; k <= 3; ++k) {
                    const auto win = KolSei1::payout_fields(PayoutKind::win, k);
                    result.put(win.first, digits(1 + below(field), 2));
                    result.put(win.payout, digits(100 + below(9000), 6));
                }
                den1 += with_trailer(card);
                sei1 += with_trailer(result);
            }
        }
        // Built after every race of the day, so each rider's tallies already include today's
        // finishes.
        for (int j : riders) {
            const Jockey& jockey = m_jockeys[j];
            KolKis record;
            record.put(KolKis::kJockeyCode, jockey.code);
            record.put(kKisJockeyName, jockey.name);
            put_record(record, jockey.record, KolKis::kWins, KolKis::kSeconds, KolKis::kThirds,
                       KolKis::kUnplaced);
            kis += with_trailer(record);
        }
        return {{std::string(kKolDen1File.name), den1}, {std::string(kKolDen2File.name), den2},
                {std::string(kKolSei1File.name), sei1}, {std::string(kKolSei2File.name), sei2},
                {std::string(kKolUmaFile.name), uma},   {std::string(kKolKisFile.name), kis}};
    }

private:
    // Draws 0 to n-1 from the shared generator; every call advances it, so changing the number or
    // order of draws changes all later data.
    int below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    template <typename Array>
    std::string_view pick(const Array& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

    template <typename Kol>
    static void race_header(Kol& record, const std::string& venue_code, const std::string& date,
                            int race_no, int day_index) {
        record.put(header::kVenueCode, venue_code);
        record.put(header::kYear, date.substr(0, 4));
        // The meeting number changes every 16 day indexes, and the meeting day cycles from 1 to 8
        // once per weekend: index 17 gives meeting 02, day 01.
        record.put(header::kMeetingNo, digits(1 + day_index / 16, 2));
        record.put(header::kMeetingDay, digits(1 + (day_index / 2) % 8, 2));
        record.put(header::kRaceNo, digits(race_no, 2));
        record.put(header::kRaceDate, date);
        record.put(header::kWeekdayCode, digits(6 + day_index % 2, 2));
    }

    template <typename Kol>
    static void put_record(Kol& kol, const Record& record, KolField wins, KolField seconds,
                           KolField thirds, KolField unplaced) {
        kol.put(wins, digits(record.wins, wins.length));
        kol.put(seconds, digits(record.seconds, seconds.length));
        kol.put(thirds, digits(record.thirds, thirds.length));
        kol.put(unplaced, digits(record.unplaced, unplaced.length));
    }

    template <typename Kol>
    static std::string with_trailer(Kol& record) {
        // The trailer field gets a CRLF before the bytes are copied out, so every record ends its
        // own line.
        record.put(Kol::kTrailer, "\r\n");
        return std::string(record.bytes());
    }

    static std::string horse_record(const Horse& horse) {
        KolUma record;
        record.put(KolUma::kHorseId, horse.id);
        record.put(KolUma::kHorseName, horse.name);
        put_record(record, horse.record, KolUma::kWins, KolUma::kSeconds, KolUma::kThirds,
                   KolUma::kUnplaced);
        for (int k = 0; k < kPastRaces; ++k) {
            const PastRace& past = horse.past[static_cast<std::size_t>(k)];
            // Each past race gets its own block of kBlockLength bytes after kBlockOffset; in_block
            // shifts the race-header fields by the block's start, so the header layout is reused
            // inside each block.
            const std::size_t at = KolUma::kBlockOffset + KolUma::kBlockLength * k;
            const auto in_block = [at](KolField f) { return KolField{at + f.offset, f.length}; };
            record.put(in_block(header::kVenueCode), past.venue_code);
            record.put(in_block(header::kYear), past.date.substr(0, 4));
            record.put(in_block(header::kRaceNo), digits(past.race_no, 2));
            record.put(in_block(header::kRaceDate), past.date);
            record.put(KolUma::race_index_field(k + 1), digits(past.index, 3));
        }
        return with_trailer(record);
    }

    std::mt19937_64 m_rng;
    std::vector<Horse> m_horses;
    std::vector<Jockey> m_jockeys;
};

std::string pack_day(const fs::path& folder, const std::string& archive,
                     const std::vector<std::pair<std::string, std::string>>& files) {
    // The temporary folder is named after the process id and removed first, so leftovers from an
    // earlier run with the same id cannot end up in the archive.
    const fs::path temp = folder / (".packing-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(temp, ec);
    fs::create_directory(temp, ec);
    if (ec) return "cannot create " + temp.string() + ": " + ec.message();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        std::ofstream(temp / name, std::ios::binary) << bytes;
        names.push_back(name);
    }
    // The archive is packed inside the temporary folder and renamed into `folder` only when
    // packing succeeded, so `folder` never holds a half-written archive.
    std::string error = sample::pack_with_jlha(temp, names, temp / archive);
    if (error.empty()) {
        fs::rename(temp / archive, folder / archive, ec);
        if (ec) error = "cannot write " + (folder / archive).string() + ": " + ec.message();
    }
    fs::remove_all(temp, ec);
    return error;
}

}  // namespace

std::string write_season(const SeasonOptions& options, const fs::path& folder) {
    if (options.days < 1 || options.days > kMaxDays) {
        return "days must be 1 to " + std::to_string(kMaxDays);
    }
    if (!sample::jlha_available()) return "jlha not found: install the Debian package jlha-utils";
    // One Season serves all days in order, so the records of day d carry forward the results drawn
    // for days 0 to d-1.
    Season season(options.seed);
    for (int d = 0; d < options.days; ++d) {
        const auto files = season.day(d);
        // The first failing day ends the season, and archives already packed stay in the folder.
        if (std::string error = pack_day(folder, race_day_date(d) + ".lzh", files);
            !error.empty()) {
            return error;
        }
    }
    return {};
}

}  // namespace pelko::bench
