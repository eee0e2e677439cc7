#include "payouts.h"

#include <algorithm>
#include <cmath>

namespace pelko::sample {
namespace {

constexpr double kWinReturn = 0.80;     // share of the win and place pools paid back
constexpr double kComboReturn = 0.775;  // quinella, bracket quinella and wide

struct Chances {
    std::vector<double> in_places;          // runner i finishes within the paid places
    std::vector<std::vector<double>> top2;  // i and j take the first two places
    std::vector<std::vector<double>> top3;  // i and j are both among the first three
};

// Harville: the next place goes to a remaining runner in proportion to its win chance.
// Every ordered finish is visited once and adds to each unordered pair it holds.
Chances chances(const std::vector<double>& p, int places) {
    const std::size_t n = p.size();
    Chances c{std::vector<double>(n, 0.0),
              std::vector<std::vector<double>>(n, std::vector<double>(n)),
              std::vector<std::vector<double>>(n, std::vector<double>(n))};
    for (std::size_t a = 0; a < n; ++a) {
        if (p[a] <= 0) continue;
        for (std::size_t b = 0; b < n; ++b) {
            if (b == a || p[b] <= 0) continue;
            const double ab = p[a] * p[b] / (1 - p[a]);
            c.top2[a][b] += ab;
            c.top2[b][a] += ab;
            if (places == 2) {
                c.in_places[a] += ab;
                c.in_places[b] += ab;
            }
            for (std::size_t d = 0; d < n; ++d) {
                if (d == a || d == b || p[d] <= 0) continue;
                const double abd = ab * p[d] / (1 - p[a] - p[b]);
                c.top3[a][b] += abd;
                c.top3[b][a] += abd;
                c.top3[a][d] += abd;
                c.top3[d][a] += abd;
                c.top3[b][d] += abd;
                c.top3[d][b] += abd;
                if (places == 3) {
                    c.in_places[a] += abd;
                    c.in_places[b] += abd;
                    c.in_places[d] += abd;
                }
            }
        }
    }
    return c;
}

// Yen per 100 yen for a bet of chance `chance` that takes `share_back` of its pool,
// rounded down to 10 yen, never below 100 and within the field's digits.
long payout_yen(double chance, double share_back, long max_yen) {
    const long yen = static_cast<long>(std::floor(share_back * 10 / chance)) * 10;
    return std::clamp(yen, 100L, max_yen);
}

// 1 + the number of bets of the kind with a strictly greater chance.
int popularity(const std::vector<double>& all, double chance) {
    return 1 + static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](double other) { return other > chance; }));
}

}  // namespace

int odds_tenths(double p) {
    const double tenths = std::floor(kWinReturn * 10 / p);
    return static_cast<int>(std::clamp(tenths, 11.0, 99999.0));
}

RaceResult settle(const Race& race) {
    const std::size_t n = race.runners.size();
    std::vector<double> p(n);
    std::vector<int> by_place;  // runner indexes in finishing order
    for (std::size_t i = 0; i < n; ++i) p[i] = race.runners[i].win_probability;
    for (int place = 1; place <= static_cast<int>(n); ++place) {
        for (std::size_t i = 0; i < n; ++i) {
            if (race.runners[i].finish == place) by_place.push_back(static_cast<int>(i));
        }
    }
    const int places = by_place.size() >= 8 ? 3 : 2;
    const Chances c = chances(p, places);
    auto number = [&](int i) { return race.runners[i].horse_no; };

    RaceResult result;
    const Runner& winner = race.runners[by_place[0]];
    result.win.push_back({winner.horse_no, 0, winner.odds_tenths * 10L, 0});
    for (int k = 0; k < places; ++k) {
        const int i = by_place[k];
        result.place.push_back({number(i), 0, payout_yen(c.in_places[i], kWinReturn, 999999), 0});
    }

    std::vector<double> all_pairs, all_wide;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            all_pairs.push_back(c.top2[i][j]);
            all_wide.push_back(c.top3[i][j]);
        }
    }
    auto pair_payout = [&](int i, int j, double chance, const std::vector<double>& all) {
        const int a = std::min(number(i), number(j));
        const int b = std::max(number(i), number(j));
        return Payout{a, b, payout_yen(chance, kComboReturn, 9999999), popularity(all, chance)};
    };
    result.quinella.push_back(
        pair_payout(by_place[0], by_place[1], c.top2[by_place[0]][by_place[1]], all_pairs));
    for (auto [x, y] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
        const int i = by_place[x], j = by_place[y];
        result.wide.push_back(pair_payout(i, j, c.top3[i][j], all_wide));
    }
    std::sort(result.wide.begin(), result.wide.end(), [](const Payout& l, const Payout& r) {
        return std::pair(l.first, l.second) < std::pair(r.first, r.second);
    });

    // Bracket quinella: the chance of a bracket pair sums the pairs of its horses.
    std::vector<std::vector<double>> brackets(9, std::vector<double>(9, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const int a = std::min(race.runners[i].bracket, race.runners[j].bracket);
            const int b = std::max(race.runners[i].bracket, race.runners[j].bracket);
            brackets[a][b] += c.top2[i][j];
        }
    }
    std::vector<double> all_brackets;
    for (int a = 1; a <= 8; ++a) {
        for (int b = a; b <= 8; ++b) {
            if (brackets[a][b] > 0) all_brackets.push_back(brackets[a][b]);
        }
    }
    const int a = std::min(race.runners[by_place[0]].bracket, race.runners[by_place[1]].bracket);
    const int b = std::max(race.runners[by_place[0]].bracket, race.runners[by_place[1]].bracket);
    result.bracket_quinella.push_back({a, b, payout_yen(brackets[a][b], kComboReturn, 9999999),
                                       popularity(all_brackets, brackets[a][b])});
    return result;
}

}  // namespace pelko::sample
