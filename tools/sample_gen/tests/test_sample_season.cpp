/*
 * Tests the sample season through the KOL files it writes. A season is planned, written and
 * applied one day at a time, and the parsed records are checked for repeatability, race-day
 * layout, name scripts, consistency of odds and payouts, and horse histories. It also checks that
 * several years of planning stay within the runner and age limits. Further checks require the
 * bundled samples to keep their bytes when no edge is set, and an edge to shift finishes without
 * changing the draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/numeric_value.h"
#include "common/sjis.h"
#include "import/lzh_extract.h"
#include "kol_day.h"
#include "sample_archives.h"
#include "season.h"
#include "store/kol_codes.h"
#include "store/kol_file.h"
#include "support/temp_dir.h"

namespace pelko::sample {
namespace {

// The days of a season as the KOL files hold them.
std::vector<KolDay> make_season(std::uint64_t seed, int days, SeasonEdge edge = {}) {
    Season season(seed, edge);
    std::vector<KolDay> result;
    for (int d = 0; d < days; ++d) {
        // Every day runs all its races except the last, which is planned with unrun_from 10 so
        // that races 10 to 12 at both venues stay unrun.
        RaceDay day = season.plan_day(d, d == days - 1 ? 10 : kRacesPerVenue + 1);
        result.push_back(write_kol_day(day, season));
        // Applying after writing means each day's horse records show only the races of earlier
        // days.
        season.apply(day);
    }
    return result;
}

template <typename Record>
std::vector<Record> records(const KolDay& day, std::string_view file) {
    std::vector<Record> result;
    for (const auto& [name, bytes] : day.files) {
        if (name != file) continue;
        EXPECT_EQ(bytes.size() % Record::kLength, 0u) << name;
        for (std::size_t at = 0; at + Record::kLength <= bytes.size(); at += Record::kLength) {
            result.push_back(
                *Record::from_bytes(std::string_view(bytes).substr(at, Record::kLength)));
        }
    }
    return result;
}

// Reads a numeric field as an int, so blank or zero-filled slots compare as 0.
int num(std::string_view field) { return static_cast<int>(numeric_value(field)); }

std::string read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(SampleSeason, SameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    // Seed 8 must differ from seed 7 on every one of the three days, not just on the first.
    const std::vector<KolDay> a = make_season(7, 3), b = make_season(7, 3), c = make_season(8, 3);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(a[d].error, "");
        EXPECT_EQ(a[d].files, b[d].files) << "day " << d;
        EXPECT_NE(a[d].files, c[d].files) << "day " << d;
    }
}

TEST(SampleSeason, RaceDaysAreWeekendsOfTwoVenuesWithTwelveRacesOfEightToEighteen) {
    const std::vector<KolDay> season = make_season(2000, 8);
    std::set<std::string> dates;
    int unrun = 0;
    for (std::size_t d = 0; d < season.size(); ++d) {
        const std::vector<KolDen1> cards = records<KolDen1>(season[d], kKolDen1File.name);
        // Two venues of twelve races each give 24 race cards per day.
        ASSERT_EQ(cards.size(), 24u);
        std::map<std::string, std::set<int>> races_by_venue;
        for (const KolDen1& card : cards) {
            EXPECT_EQ(card.year(), "2000");
            EXPECT_TRUE(card.weekday_code() == "01" || card.weekday_code() == "02");
            EXPECT_NE(venue_name(card.venue_code()), "");
            races_by_venue[std::string(card.venue_code())].insert(num(card.race_no()));
            dates.insert(std::string(card.race_date()));
            int runners = 0;
            // A slot counts as a runner only when it holds a nonzero horse number.
            for (int k = 1; k <= KolDen1::kSlotCount; ++k)
                runners += num(card.slot(k).horse_no) != 0;
            EXPECT_GE(runners, kMinRunners);
            EXPECT_LE(runners, kMaxRunners);
        }
        ASSERT_EQ(races_by_venue.size(), 2u);
        for (const auto& [venue, races] : races_by_venue) EXPECT_EQ(races.size(), 12u) << venue;
        // Each run race has one KolSei1 result, so cards minus results counts the unrun races;
        // only the last day may have any.
        const std::size_t results = records<KolSei1>(season[d], kKolSei1File.name).size();
        unrun += static_cast<int>(cards.size() - results);
        if (d + 1 < season.size()) {
            EXPECT_EQ(results, cards.size()) << "day " << d;
        }
    }
    EXPECT_EQ(dates.size(), 8u);
    EXPECT_EQ(unrun, 6);  // races 10 to 12 of the last day at both venues
}

TEST(SampleSeason, NamesAreKatakanaHorsesAndKanjiJockeys) {
    const KolDay day = make_season(2000, 1)[0];
    for (const KolUma& horse : records<KolUma>(day, kKolUmaFile.name)) {
        const std::string text = horse.text(KolUma::kHorseName);
        ASSERT_FALSE(text.empty());
        // Katakana are U+30A0..U+30FF: UTF-8 E3 82 A0 .. E3 83 BF.
        for (std::size_t i = 0; i < text.size(); i += 3) {
            EXPECT_EQ(static_cast<unsigned char>(text[i]), 0xE3u) << text;
            EXPECT_TRUE(text[i + 1] == '\x82' || text[i + 1] == '\x83') << text;
        }
    }
    for (const KolDen2& entry : records<KolDen2>(day, kKolDen2File.name)) {
        const std::string name = decode_cp932(entry.jockey_name());
        EXPECT_NE(name.find("　"), std::string::npos) << name;
        EXPECT_NE(num(entry.jockey_code()), 0);
        EXPECT_NE(num(entry.horse_id()), 0);
    }
}

// Every run race: popularity follows the odds, and each of the five payouts names the
// runners of the finishing order.
TEST(SampleSeason, OddsPopularityAndPayoutsAgreeWithTheFinishingOrder) {
    const std::vector<KolDay> season = make_season(2000, 8);
    int races = 0, short_fields = 0;
    for (const KolDay& day : season) {
        std::map<std::string, KolDen1> cards;
        for (const KolDen1& card : records<KolDen1>(day, kKolDen1File.name)) {
            // Cards and result runners are keyed by venue code followed by race number, so each
            // result can find its card and its runners.
            cards.emplace(std::string(card.venue_code()) + std::string(card.race_no()), card);
        }
        std::map<std::string, std::vector<KolSei2>> runners;
        for (const KolSei2& r : records<KolSei2>(day, kKolSei2File.name)) {
            runners[std::string(r.field(kol_race_header::kVenueCode)) +
                    std::string(r.field(kol_race_header::kRaceNo))]
                .push_back(r);
        }
        for (const KolSei1& result : records<KolSei1>(day, kKolSei1File.name)) {
            const std::string key =
                std::string(result.venue_code()) + std::string(result.race_no());
            const KolDen1& card = cards.at(key);
            std::map<int, int> bracket_of, horse_at, odds_of, popularity_of;
            for (int k = 1; k <= KolDen1::kSlotCount; ++k) {
                if (num(card.slot(k).horse_no)) {
                    bracket_of[num(card.slot(k).horse_no)] = num(card.slot(k).bracket_no);
                }
            }
            for (const KolSei2& r : runners.at(key)) {
                // The horse number is read by its raw position in the record, offset 23 and length
                // 2.
                const int horse_no = num(r.field({23, 2}));
                // Runners without a finishing position are left out of horse_at, so its size
                // counts the finishers.
                if (num(r.finishing_position())) horse_at[num(r.finishing_position())] = horse_no;
                odds_of[horse_no] = num(r.win_odds());
                popularity_of[horse_no] = num(r.popularity());
            }
            // Every pair of runners with nonzero odds is checked: odds of 35 against 120 (3.5
            // against 12.0) require the first to have the smaller popularity number.
            for (auto [h1, o1] : odds_of) {
                for (auto [h2, o2] : odds_of) {
                    if (o1 && o2 && o1 < o2) {
                        EXPECT_LT(popularity_of[h1], popularity_of[h2]);
                    }
                }
            }
            const int first = horse_at.at(1), second = horse_at.at(2), third = horse_at.at(3);
            auto pay = [&](PayoutKind kind, int n) { return result.payout(kind, n); };
            EXPECT_EQ(num(pay(PayoutKind::win, 1).first), first);
            // The win payout per 100 yen equals the odds in tenths times ten, e.g. 35 pays 350;
            // the second win slot must stay empty.
            EXPECT_EQ(num(pay(PayoutKind::win, 1).payout), odds_of[first] * 10);
            EXPECT_EQ(num(pay(PayoutKind::win, 2).payout), 0);
            // Eight or more finishers pay three places, fewer pay two; with 7 finishers, place
            // slots 3 to 5 must be 0.
            const int places = horse_at.size() >= 8 ? 3 : 2;
            short_fields += places == 2;
            for (int n = 1; n <= 5; ++n) {
                const int expected = n <= places ? horse_at.at(n) : 0;
                EXPECT_EQ(num(pay(PayoutKind::place, n).first), expected);
                if (expected) {
                    EXPECT_GE(num(pay(PayoutKind::place, n).payout), 100);
                }
            }
            // Quinella and bracket quinella pairs are written with the smaller number first.
            EXPECT_EQ(num(pay(PayoutKind::quinella, 1).first), std::min(first, second));
            EXPECT_EQ(num(pay(PayoutKind::quinella, 1).second), std::max(first, second));
            EXPECT_EQ(num(pay(PayoutKind::bracket_quinella, 1).first),
                      std::min(bracket_of[first], bracket_of[second]));
            EXPECT_EQ(num(pay(PayoutKind::bracket_quinella, 1).second),
                      std::max(bracket_of[first], bracket_of[second]));
            std::set<std::pair<int, int>> wide, expected_wide;
            // The three wide payouts are compared as a set of ordered pairs, so the order they are
            // written in does not matter.
            for (auto [a, b] : {std::pair{first, second}, {first, third}, {second, third}}) {
                expected_wide.insert({std::min(a, b), std::max(a, b)});
            }
            for (int n = 1; n <= 3; ++n) {
                wide.insert(
                    {num(pay(PayoutKind::wide, n).first), num(pay(PayoutKind::wide, n).second)});
                EXPECT_GE(num(pay(PayoutKind::wide, n).payout), 100);
                EXPECT_GE(num(pay(PayoutKind::wide, n).popularity), 1);
            }
            EXPECT_EQ(wide, expected_wide);
            for (PayoutKind kind : {PayoutKind::quinella, PayoutKind::bracket_quinella}) {
                EXPECT_GE(num(pay(kind, 1).payout), 100);
                EXPECT_GE(num(pay(kind, 1).popularity), 1);
            }
            ++races;
        }
    }
    // 8 days of 24 races less the 6 unrun races of the last day gives 186 run races.
    EXPECT_EQ(races, 8 * 24 - 6);
    // Races of fewer than eight finishers pay two places: the samples must hold some.
    EXPECT_GT(short_fields, 0);
}

// Horse records: most runners have one; a horse that ran earlier in the season shows
// that race as its last one, with the index it earned there.
TEST(SampleSeason, HorseRecordsCarryTheSeasonsEarlierRaces) {
    const std::vector<KolDay> season = make_season(2000, 8);
    // Filled only after a day's entries are checked, so when a horse is looked up it holds the
    // date of an earlier day's run.
    std::map<std::string, std::string> last_run;  // horse id -> date of its last run
    int runners = 0, without_record = 0, rerun = 0;
    for (const KolDay& day : season) {
        std::map<std::string, KolUma> horses;
        for (const KolUma& h : records<KolUma>(day, kKolUmaFile.name)) {
            horses.emplace(std::string(h.horse_id()), h);
        }
        for (const KolDen2& entry : records<KolDen2>(day, kKolDen2File.name)) {
            ++runners;
            const std::string id(entry.horse_id());
            auto horse = horses.find(id);
            if (horse == horses.end()) {
                ++without_record;
            } else if (last_run.count(id)) {
                ++rerun;
                const KolUma& h = horse->second;
                // The eight characters at block offset 12 of the horse record must equal the date
                // of its most recent run.
                EXPECT_EQ(h.field({KolUma::kBlockOffset + 12, 8}), last_run[id]) << id;
                // That most recent race must carry an index of at least 30.
                EXPECT_GE(num(h.race_index(1)), 30) << id;
            }
        }
        for (const KolSei2& r : records<KolSei2>(day, kKolSei2File.name)) {
            // Only finishers are recorded, so a scratched runner's day does not count as a run.
            if (num(r.finishing_position())) last_run[std::string(r.horse_id())] = r.race_date();
        }
    }
    EXPECT_GT(without_record, 0);
    // Horses without a record must occur, but for fewer than a tenth of all runners.
    EXPECT_LT(without_record, runners / 10);
    EXPECT_GT(rerun, 0);
}

// Six years of race days: each day's races carry the year of its date, as the store names
// its year folders; every horse that runs keeps a seven-digit id and is three to seven
// years old, and the fields still fill up once the first horses have retired.
TEST(SampleSeason, SeasonsRunOnIntoTheYearsAfter2000) {
    Season season(2000);
    std::map<int, int> days_by_year;
    // Six times the race days of 2000, planned and applied without writing files, so horses age
    // and retire across year boundaries.
    for (int d = 0; d < 6 * kRaceDaysIn2000; ++d) {
        const RaceDay day = season.plan_day(d);
        const int year = std::stoi(day.date.substr(0, 4));
        ++days_by_year[year];
        ASSERT_TRUE(day.weekday_code == "01" || day.weekday_code == "02") << day.date;
        ASSERT_EQ(day.races.size(), 2u * kRacesPerVenue) << day.date;
        for (const Race& race : day.races) {
            ASSERT_GE(race.runners.size(), std::size_t(kMinRunners)) << day.date;
            for (const Runner& r : race.runners) {
                const Horse& h = season.horses()[std::size_t(r.horse)];
                ASSERT_EQ(h.id.size(), 7u) << day.date;
                // The first two digits of the id are the last two digits of the birth year, e.g.
                // born 1997 gives "97".
                ASSERT_EQ(h.id.substr(0, 2), std::to_string(h.born).substr(2)) << h.id;
                // Age is the race date's year minus the birth year, and must lie between 3 and 7.
                ASSERT_LE(year - h.born, 7) << h.id << " on " << day.date;
                ASSERT_GE(year - h.born, 3) << h.id << " on " << day.date;
            }
        }
        season.apply(day);
    }
    ASSERT_EQ(days_by_year.size(), 6u);
    EXPECT_EQ(days_by_year.begin()->first, 2000);
    EXPECT_EQ(days_by_year[2000], kRaceDaysIn2000);
    for (const auto& [year, days] : days_by_year) {
        // The loop ends partway through 2005, so only the complete years are required to hold at
        // least 104 race days.
        if (year < 2005) {
            EXPECT_GE(days, 104) << year;
        }
    }
}

// The bundled samples were made before the generator could hide an edge: without one it
// draws the same numbers and writes the same files.
TEST(SampleSeason, WithoutAnEdgeTheBundledSamplesKeepTheirBytes) {
    const std::vector<KolDay> season = make_season(2000, 8);
    test::TempDir temp;
    for (const KolDay& day : season) {
        ASSERT_EQ(day.error, "");
        // The first card's race date names both the working folder and the bundled archive to
        // extract.
        const std::string date(records<KolDen1>(day, kKolDen1File.name).at(0).race_date());
        const std::filesystem::path work = temp / date;
        std::filesystem::create_directory(work);
        // PELKO_SAMPLES is the bundled samples folder; each generated file must match the
        // extracted one byte for byte.
        ASSERT_TRUE(extract_lzh(std::filesystem::path(PELKO_SAMPLES) / (date + ".lzh"), work).ok())
            << date;
        for (const auto& [name, bytes] : day.files)
            EXPECT_EQ(bytes, read_whole(work / name)) << date << " " << name;
    }
}

// An edge moves the finish and, only when the public is informed, the odds; it draws no
// random number, so the day is otherwise the same.
TEST(SampleSeason, AnEdgeMovesTheFinishAndAnInformedPublicsOdds) {
    // A fresh season from seed 2000 for each edge, so only the edge setting differs between the
    // three days compared.
    auto day_of = [](SeasonEdge edge) { return Season(2000, edge).plan_day(0); };
    const RaceDay plain = day_of({}), edge = day_of({1.0, false}), informed = day_of({1.0, true});
    int finishes_moved = 0, odds_moved = 0;
    for (std::size_t race = 0; race < plain.races.size(); ++race) {
        const auto& p = plain.races[race].runners;
        ASSERT_EQ(p.size(), edge.races[race].runners.size());
        for (std::size_t k = 0; k < p.size(); ++k) {
            const Runner& e = edge.races[race].runners[k];
            const Runner& i = informed.races[race].runners[k];
            // An uninformed edge must not change training marks or odds, since it draws no random
            // number and changes only performance.
            EXPECT_EQ(e.training, p[k].training);
            EXPECT_EQ(e.odds_tenths, p[k].odds_tenths);
            finishes_moved += e.finish != p[k].finish;
            odds_moved += i.odds_tenths != p[k].odds_tenths;
        }
    }
    // Over day 0's runners, more than 20 finishes must move under the edge and more than 20 odds
    // under the informed public.
    EXPECT_GT(finishes_moved, 20);
    EXPECT_GT(odds_moved, 20);
}

}  // namespace
}  // namespace pelko::sample
