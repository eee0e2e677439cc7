#include "bets/bet_list.h"

#include <array>

#include "common/colour.h"
#include "common/display_mask.h"
#include "common/numeric_value.h"

namespace pelko {
namespace {

// Hit colours as colour numbers, red in the lowest byte.
constexpr Colour kRed = Colour::from_colour_number(255);
constexpr Colour kBlue = Colour::from_colour_number(16711680);
constexpr Colour kYellow = Colour::from_colour_number(65535);
constexpr Colour kWhite = Colour::from_colour_number(16777215);
constexpr Colour kBlack = Colour::from_colour_number(0);

struct HitColour {
    Colour back;
    Colour fore;
};
constexpr std::array<HitColour, 3> kHit = {{{kRed, kWhite}, {kBlue, kWhite}, {kYellow, kBlack}}};

void paint(Grid& grid, int row, int col, const HitColour& colour) {
    grid.set_colours(row, col, colour.back, colour.fore);
}

// The result combinations as texts: quinella, wide and bracket, results 1-3.
struct ResultTexts {
    std::array<std::string, 3> q, w, b;
    explicit ResultTexts(const RaceResults& results) {
        for (std::size_t n = 0; n < 3; ++n) {
            q[n] = results.quinella_comb[n].text();
            w[n] = results.wide_comb[n].text();
            b[n] = results.bracket_comb[n].text();
        }
    }
};

struct Payouts {
    Grid& MSFlexGrid14;
    Grid& MSFlexGrid16;
    Grid& MSFlexGrid18;
};

// Six tests in order, each on its own; a later colour overwrites an earlier one.
void colour_quinella_hit(Grid& list, int row, const std::string& pick, const ResultTexts& hits,
                         Payouts& payouts) {
    for (std::size_t n = 0; n < 3; ++n) {
        if (pick == hits.q[n] || pick == hits.w[n]) paint(list, row, 0, kHit[n]);
        if (pick == hits.w[n]) paint(payouts.MSFlexGrid16, int(n) + 1, 0, kHit[n]);
    }
    if (pick == hits.q[0]) paint(payouts.MSFlexGrid14, 1, 0, kHit[0]);
    for (std::size_t n = 1; n < 3; ++n) {
        if (pick != hits.q[n]) continue;
        paint(list, row, 0, kHit[n]);
        paint(payouts.MSFlexGrid14, int(n) + 1, 0, kHit[n]);
    }
}

// Any bracket result turns the cell red first; results 2 and 3 then repaint it.
void colour_bracket_hit(Grid& list, int row, const std::string& pick, const ResultTexts& hits,
                        Payouts& payouts) {
    for (std::size_t n = 0; n < 3; ++n) {
        if (pick == hits.b[n]) paint(list, row, 1, kHit[0]);
    }
    if (pick == hits.b[0]) paint(payouts.MSFlexGrid18, 1, 0, kHit[0]);
    for (std::size_t n = 1; n < 3; ++n) {
        if (pick != hits.b[n]) continue;
        paint(list, row, 1, kHit[n]);
        paint(payouts.MSFlexGrid18, int(n) + 1, 0, kHit[n]);
    }
}

// Rows 1..N of the list; a row past the grid reads empty and takes no text.
void list_quinella(Grid& list, double N, const std::string& pick, const ResultTexts& hits,
                   Payouts& payouts) {
    for (int r = 1; r <= N; ++r) {
        if (!list.text(r, 0).empty()) continue;
        list.set_text(r, 0, pick);
        if (!pick.empty()) colour_quinella_hit(list, r, pick, hits, payouts);
        return;
    }
}

void list_bracket(Grid& list, double N, const std::string& pick, const ResultTexts& hits,
                  Payouts& payouts) {
    for (int r = 1; r <= N; ++r) {
        const std::string& listed = list.text(r, 1);
        if (listed == pick) return;
        if (!listed.empty()) continue;
        list.set_text(r, 1, pick);
        colour_bracket_hit(list, r, pick, hits, payouts);
        return;
    }
}

// Bracket numbers of MSFlexGrid15 rows 0..18 with mask "#", formatted once per selection.
using BracketTexts = std::array<std::string, kMaxRunners + 1>;

void make_picks(int i, int k, bool quinella, const BracketTexts& brackets, BetTables& tables) {
    std::string& q = tables.quinella_pick[i][k];
    if (quinella) {
        // Row numbers stand for the horse numbers; "##" prints 1..18 as they are.
        q = std::to_string(i);
        q += '-';
        q += std::to_string(k);
    }
    std::string& b = tables.bracket_pick[i][k];
    b = brackets[std::size_t(i)];
    b += '-';
    b += brackets[std::size_t(k)];
}

struct Pair {
    int i = 0;
    int k = 0;
};

// Pairs of rank 1..N in the order the selection takes them: by rank, then by first row,
// then by second row. A counting sort over the ranks keeps the row order within a rank.
struct PairOrder {
    std::array<Pair, kMaxPairs> pairs{};
    int count = 0;
    const Pair* begin() const { return pairs.data(); }
    const Pair* end() const { return pairs.data() + count; }
};

PairOrder pairs_by_rank(const BetTables& tables, double N) {
    std::array<int, kMaxPairs + 2> first{};  // first[t]: start of rank t's pairs
    auto in_list = [&](int rank) { return rank >= 1 && rank <= kMaxPairs && rank <= N; };
    for (int i = 1; i <= kMaxRunners; ++i) {
        for (int k = i + 1; k <= kMaxRunners; ++k) {
            if (in_list(tables.pair_rank[i][k])) ++first[std::size_t(tables.pair_rank[i][k]) + 1];
        }
    }
    for (std::size_t t = 1; t < first.size(); ++t) first[t] += first[t - 1];
    PairOrder order;
    for (int i = 1; i <= kMaxRunners; ++i) {
        for (int k = i + 1; k <= kMaxRunners; ++k) {
            const int rank = tables.pair_rank[i][k];
            if (!in_list(rank)) continue;
            order.pairs[std::size_t(first[std::size_t(rank)]++)] = {i, k};
            ++order.count;
        }
    }
    return order;
}

}  // namespace

void select_bets(Grid& MSFlexGrid22, Grid& MSFlexGrid14, Grid& MSFlexGrid16, Grid& MSFlexGrid18,
                 const Grid& MSFlexGrid15, const RaceWorkingSet& set, std::string_view Label12,
                 BetTables& tables) {
    MSFlexGrid22.set_text(0, 0, "馬連/ワイド");  // quinella / wide
    MSFlexGrid22.set_col_width(0, 600);
    MSFlexGrid22.set_text(0, 1, "枠連");  // bracket quinella
    MSFlexGrid22.set_col_width(1, 500);
    MSFlexGrid22.set_row_height(0, 600);
    for (int i = 0; i <= kMaxRunners; ++i) {
        for (int k = 0; k <= kMaxRunners; ++k) {
            tables.quinella_pick[i][k].clear();
            tables.bracket_pick[i][k].clear();
        }
    }
    const double N = numeric_value(Label12);
    const bool quinella = set.is_runner_row(9);
    const ResultTexts hits(set.results);
    BracketTexts brackets;
    for (int r = 1; r <= kMaxRunners; ++r) {
        brackets[std::size_t(r)] = format_mask(MSFlexGrid15.text(r, 1), "#"_mask);
    }
    Payouts payouts{MSFlexGrid14, MSFlexGrid16, MSFlexGrid18};
    for (const auto& [i, k] : pairs_by_rank(tables, N)) {
        make_picks(i, k, quinella, brackets, tables);
        list_quinella(MSFlexGrid22, N, tables.quinella_pick[i][k], hits, payouts);
        list_bracket(MSFlexGrid22, N, tables.bracket_pick[i][k], hits, payouts);
    }
}

}  // namespace pelko
