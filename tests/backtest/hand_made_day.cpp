#include "hand_made_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/fixed_field.h"
#include "common/host/folders.h"
#include "common/host/record_file.h"
#include "common/numeric_value.h"
#include "common/settings/settings_file.h"
#include "prediction/kensyou.h"
#include "store/kol_den1.h"
#include "store/kol_sei1.h"
#include "store/kol_sei2.h"
#include "store/store_name.h"

namespace pelko::test {
namespace {

namespace fs = std::filesystem;

constexpr int kOddsColumn = 10;  // of MSFlexGrid4: the odds deviation

std::string digits(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), '0') + text;
}

fs::path result_file(const Host& host, const std::string& race_file) {
    return host.to_host(load_settings(host).sei1_folder() + "2000\\" + race_file);
}

void write_payouts(const Host& host, const std::string& race_file, const Payouts& payouts) {
    const fs::path file = result_file(host, race_file);
    std::string record = read_record(file, KolSei1::kLength, 1).value();
    record.replace(381, 558 + 1 - 381, 558 + 1 - 381, '0');
    auto put = [&](std::size_t offset, const std::string& text) {
        record.replace(offset, text.size(), text);
    };
    for (std::size_t n = 0; n < payouts.win.size(); ++n) {
        put(381 + 8 * n, digits(payouts.win[n].horse, 2) + digits(payouts.win[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.place.size(); ++n) {
        put(405 + 8 * n, digits(payouts.place[n].horse, 2) + digits(payouts.place[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.bracket.size(); ++n) {
        const auto& p = payouts.bracket[n];
        put(445 + 10 * n, digits(p.first, 1) + digits(p.second, 1) + digits(p.yen, 6) + "01");
    }
    for (std::size_t n = 0; n < payouts.quinella.size(); ++n) {
        const auto& p = payouts.quinella[n];
        put(475 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    for (std::size_t n = 0; n < payouts.wide.size(); ++n) {
        const auto& p = payouts.wide[n];
        put(517 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    ASSERT_TRUE(write_record(file, KolSei1::kLength, 1, record).ok());
}

void predict(Kensyou& model, const std::string& race_file) {
    model.load();
    model.confirm_year();
    const auto& files = model.File1.items;
    model.select_race(int(std::find(files.begin(), files.end(), race_file) - files.begin()));
    model.grids.points.Label12 = "3";
    model.predict();
}

// Horse numbers of the three highest numeric values of a grid column.
std::array<int, 3> top_three(const Grid& grid, int column, const RaceWorkingSet& set) {
    std::vector<std::pair<double, int>> ranked;  // value, horse number
    for (int r = 1; r <= kMaxRunners; ++r) {
        const std::string& text = grid.text(r, column);
        if (set.is_runner_row(r) && is_number_text(text)) {
            ranked.emplace_back(numeric_value(text), int(set.horse_no[r].number()));
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::array<int, 3> top{};
    for (std::size_t k = 0; k < 3 && k < ranked.size(); ++k) top[k] = ranked[k].second;
    return top;
}

WindowPicks window_picks(const Host& host, const std::string& race_file) {
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    predict(model, race_file);
    WindowPicks picks;
    const auto& set = model.working_set();
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r)) continue;
        const int horse = int(set.horse_no[r].number());
        picks.runners.push_back(horse);
        if (model.analysis_tables().pc_total_rank[r] == 1 && picks.rank_one == 0) {
            picks.rank_one = horse;
            picks.rank_one_popularity = int(set.popularity[r].number());
            picks.rank_one_odds = set.odds[r].text();
        }
        if (set.popularity[r].number() == 1) picks.favourite = horse;
        if (set.popularity[r].number() == 2) picks.second_favourite = horse;
    }
    for (int r = 1; r <= 3; ++r) {
        if (!model.grids.MSFlexGrid22.text(r, 0).empty())
            picks.pairs.push_back(model.grids.MSFlexGrid22.text(r, 0));
        if (!model.grids.MSFlexGrid22.text(r, 1).empty())
            picks.brackets.push_back(model.grids.MSFlexGrid22.text(r, 1));
    }
    picks.top_total = top_three(model.grids.MSFlexGrid11, 1, set);
    picks.top_odds = top_three(model.grids.MSFlexGrid4, kOddsColumn, set);
    return picks;
}

// Writes the finishing position of every runner into its runner-result file: the named
// horses as given, the others 4th onwards in row order.
void write_finish(const Host& host, const std::string& race_file,
                  const std::map<int, int>& finish) {
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    predict(model, race_file);
    const auto& set = model.working_set();
    const auto card = [&](KolField f) { return field_bytes(set.race_card, f.offset, f.length); };
    int next_position = 4;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r)) continue;
        const auto named = finish.find(int(set.horse_no[r].number()));
        const int position = named != finish.end() ? named->second : next_position++;
        const StoreName name =
            runner_file_name(card(KolDen1::kYear), card(KolDen1::kRaceDate), set.horse_id_key[r]);
        ASSERT_TRUE(name.ok()) << name.error->field;
        const fs::path file = host.to_host(app.settings.sei2_folder() + name.file);
        std::string record = read_record(file, KolSei2::kLength, 1).value();
        record.replace(KolSei2::kFinishingPosition.offset, 2, digits(position, 2));
        ASSERT_TRUE(write_record(file, KolSei2::kLength, 1, record).ok());
    }
}

std::pair<int, int> horses_of(const std::string& pair) {
    const auto dash = pair.find('-');
    return {std::stoi(pair.substr(0, dash)), std::stoi(pair.substr(dash + 1))};
}

Payouts::Pair pays(const std::string& pair, int yen) {
    const auto [first, second] = horses_of(pair);
    return {first, second, yen};
}

bool bought(const WindowPicks& picks, int a, int b) {
    return std::ranges::find(picks.pairs, pair_text(a, b)) != picks.pairs.end();
}

// Runners in none of the picks: not the pick, not a favourite, in no pair bought.
std::vector<int> unpicked(const WindowPicks& picks) {
    std::vector<int> named{picks.rank_one, picks.favourite, picks.second_favourite};
    for (const std::string& pair : picks.pairs) {
        named.push_back(horses_of(pair).first);
        named.push_back(horses_of(pair).second);
    }
    std::vector<int> free;
    for (int horse : picks.runners) {
        if (std::ranges::find(named, horse) == named.end()) free.push_back(horse);
    }
    return free;
}

// The first bracket pair the bet list does not hold.
std::string unbought_bracket(const WindowPicks& picks) {
    for (int a = 1; a <= 8; ++a) {
        for (int b = a; b <= 8; ++b) {
            const std::string pair = std::to_string(a) + "-" + std::to_string(b);
            if (std::ranges::find(picks.brackets, pair) == picks.brackets.end()) return pair;
        }
    }
    return {};
}

// What the construction needs of every race: a pick, both favourites, a full list of three
// pairs, two bracket rows or more, and three runners in none of the picks.
void check_picks(const WindowPicks& picks) {
    ASSERT_NE(picks.rank_one, 0);
    ASSERT_NE(picks.favourite, 0);
    ASSERT_NE(picks.second_favourite, 0);
    ASSERT_EQ(picks.pairs.size(), 3u);
    ASSERT_GE(picks.brackets.size(), 2u);
    ASSERT_GE(unpicked(picks).size(), 3u);
}

// The first three of `candidates` that are distinct, are not the pick and bought no pair
// together: the horses placed in a race where nothing the method bought pays.
std::vector<int> placed_unbought(const WindowPicks& picks, const std::vector<int>& candidates) {
    std::vector<int> placed;
    for (int c : candidates) {
        if (placed.size() == 3) break;
        if (c == picks.rank_one || std::ranges::find(placed, c) != placed.end()) continue;
        if (std::ranges::any_of(placed, [&](int p) { return bought(picks, p, c); })) continue;
        placed.push_back(c);
    }
    return placed;
}

// The pick wins and places, as does the favourite when it is another horse; the second
// pair of the bet list wins the quinella, the first two pay the wide, and the second
// bracket row pays.
void pay_everything_bought_first(HandMadeRace& race) {
    const WindowPicks& p = race.picks;
    const std::vector<int> free = unpicked(p);
    std::vector<int> placed{p.rank_one};
    if (p.favourite != p.rank_one) placed.push_back(p.favourite);
    placed.insert(placed.end(), free.begin(), free.begin() + int(3 - placed.size()));
    race.payouts = {
        {{p.rank_one, 380}},
        {{placed[0], 150}, {placed[1], 120}, {placed[2], 300}},
        {pays(p.brackets[1], 640)},
        {pays(p.pairs[1], 900)},
        {pays(p.pairs[1], 310), pays(p.pairs[0], 500), pays(pair_text(placed[1], placed[2]), 700)}};
    race.finish = {{placed[0], 1}, {placed[1], 2}, {placed[2], 3}};
}

// A dead heat with a runner of no pick: the pick is paid by the second win slot; the
// favourite, or the second favourite when the favourite is the pick, is third. The
// first pair wins the quinella, the first and third pay the wide, the first bracket row
// pays.
void pay_a_dead_heat(HandMadeRace& race) {
    const WindowPicks& p = race.picks;
    const std::vector<int> free = unpicked(p);
    const int other = free[0];
    const int third = p.favourite != p.rank_one ? p.favourite : p.second_favourite;
    race.payouts = {
        {{other, 1000}, {p.rank_one, 450}},
        {{p.rank_one, 160}, {other, 200}, {third, 170}},
        {pays(p.brackets[0], 1200)},
        {pays(p.pairs[0], 1500)},
        {pays(p.pairs[2], 250), pays(p.pairs[0], 400), pays(pair_text(third, other), 600)}};
    race.finish = {{other, 1}, {p.rank_one, 1}, {third, 3}};
}

// Yen paid in a race where nothing the method bought pays.
struct UnboughtYen {
    int win;
    std::array<int, 3> place;
    int quinella;
    std::array<int, 3> wide;  // first-second, first-third, second-third
    int bracket;
};

// Nothing the method bought pays: a runner of no pick wins; the favourites come next
// (`favourites_after` runners of no pick after the winner), as far as they are not the
// pick and bought no pair with a horse placed before them.
void pay_nothing_bought(HandMadeRace& race, int favourites_after, const UnboughtYen& yen) {
    const WindowPicks& p = race.picks;
    const std::vector<int> free = unpicked(p);
    std::vector<int> candidates(free.begin(), free.begin() + favourites_after);
    candidates.push_back(p.favourite);
    candidates.push_back(p.second_favourite);
    candidates.insert(candidates.end(), free.begin() + favourites_after, free.end());
    const std::vector<int> placed = placed_unbought(p, candidates);
    race.payouts = {
        {{placed[0], yen.win}},
        {{placed[0], yen.place[0]}, {placed[1], yen.place[1]}, {placed[2], yen.place[2]}},
        {pays(unbought_bracket(p), yen.bracket)},
        {pays(pair_text(placed[0], placed[1]), yen.quinella)},
        {pays(pair_text(placed[0], placed[1]), yen.wide[0]),
         pays(pair_text(placed[0], placed[2]), yen.wide[1]),
         pays(pair_text(placed[1], placed[2]), yen.wide[2])}};
    race.finish = {{placed[0], 1}, {placed[1], 2}, {placed[2], 3}};
}

}  // namespace

std::string pair_text(int a, int b) {
    return std::to_string(std::min(a, b)) + "-" + std::to_string(std::max(a, b));
}

int paid(const std::vector<Payouts::Single>& payouts, int horse) {
    for (const auto& p : payouts) {
        if (p.horse == horse) return p.yen;
    }
    return 0;
}

int paid(const std::vector<Payouts::Pair>& payouts, const std::string& pair) {
    for (const auto& p : payouts) {
        if (std::to_string(p.first) + "-" + std::to_string(p.second) == pair) return p.yen;
    }
    return 0;
}

std::array<int, 4> favourite_returns(const HandMadeRace& race) {
    const WindowPicks& p = race.picks;
    const std::string pair = pair_text(p.favourite, p.second_favourite);
    return {paid(race.payouts.win, p.favourite), paid(race.payouts.place, p.favourite),
            paid(race.payouts.quinella, pair), paid(race.payouts.wide, pair)};
}

void write_hand_made_day(const Host& host, HandMadeDay& day) {
    day = {};
    for (const char* race_file :
         {"200001080001.dat", "200001080002.dat", "200001080003.dat", "200001080504.dat"}) {
        day.races.push_back({race_file, window_picks(host, race_file), {}, {}});
    }
    for (HandMadeRace& race : day.races) ASSERT_NO_FATAL_FAILURE(check_picks(race.picks));
    pay_everything_bought_first(day.races[0]);
    pay_a_dead_heat(day.races[1]);
    pay_nothing_bought(day.races[2], 1, {500, {200, 110, 130}, 1000, {300, 400, 150}, 900});
    pay_nothing_bought(day.races[3], 2, {1500, {400, 600, 150}, 9000, {2500, 700, 1800}, 3000});
    for (const HandMadeRace& race : day.races) {
        ASSERT_NO_FATAL_FAILURE(write_payouts(host, race.race_file, race.payouts));
        ASSERT_NO_FATAL_FAILURE(write_finish(host, race.race_file, race.finish));
    }
    const auto is_hand_made = [&](const std::string& name) {
        return std::any_of(day.races.begin(), day.races.end(),
                           [&](const HandMadeRace& race) { return race.race_file == name; });
    };
    for (const auto& name :
         list_files(result_file(host, day.races[0].race_file).parent_path()).value_or({})) {
        if (!name.starts_with("20000108") || is_hand_made(name)) continue;
        const fs::path file = result_file(host, name);
        if (day.without_result++ == 0) {
            fs::remove(file);
        } else {
            fs::resize_file(file, 0);
        }
    }
}

}  // namespace pelko::test
