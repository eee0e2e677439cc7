#include "bets/pair_scores.h"

#include <algorithm>
#include <cmath>

#include "common/numeric_value.h"

namespace pelko {
namespace {

// Which rows hold a runner, read once per step.
std::array<bool, kMaxRunners + 1> runner_rows(const RaceWorkingSet& set) {
    std::array<bool, kMaxRunners + 1> runner{};
    for (int r = 1; r <= kMaxRunners; ++r) runner[r] = set.is_runner_row(r);
    return runner;
}

}  // namespace

void score_pairs(const Grid& MSFlexGrid15, const RaceWorkingSet& set, BetTables& tables) {
    for (auto& row : tables.pair_score) row.fill(0.0);
    const auto runner = runner_rows(set);
    std::array<double, kMaxRunners + 1> s{};
    for (int i = 1; i <= kMaxRunners; ++i) {
        s[i] = numeric_value(MSFlexGrid15.text(i, 4)) + numeric_value(MSFlexGrid15.text(i, 6));
    }
    for (int i = 1; i <= kMaxRunners; ++i) {
        if (!runner[i]) continue;
        for (int k = i + 1; k <= kMaxRunners; ++k) {
            if (runner[k]) tables.pair_score[i][k] = s[i] + s[k];
        }
    }
}

void rank_pairs(const RaceWorkingSet& set, BetTables& tables) {
    for (auto& row : tables.pair_rank) row.fill(0);
    const auto runner = runner_rows(set);
    // Ranks by one sort, highest first: a pair's rank is one more than the number of
    // pairs before the first one with its score. The same ranks as comparing every pair
    // with every other, at a fraction of the cost.
    struct Scored {
        double score;
        int i;
        int k;
    };
    std::array<Scored, kMaxPairs> sorted{};
    int count = 0;
    for (int i = 1; i <= kMaxRunners; ++i) {
        if (!runner[i]) continue;
        for (int k = i + 1; k <= kMaxRunners; ++k) {
            if (!runner[k]) continue;
            const double score = tables.pair_score[i][k];
            // A score that is no number is never higher than another, nor lower: rank 1.
            if (std::isnan(score)) {
                tables.pair_rank[i][k] = 1;
            } else {
                sorted[std::size_t(count++)] = {score, i, k};
            }
        }
    }
    const auto end = sorted.begin() + count;
    std::sort(sorted.begin(), end,
              [](const Scored& a, const Scored& b) { return a.score > b.score; });
    int rank = 0;
    for (auto pair = sorted.begin(); pair != end; ++pair) {
        if (pair == sorted.begin() || pair->score != (pair - 1)->score) {
            rank = 1 + static_cast<int>(pair - sorted.begin());
        }
        tables.pair_rank[pair->i][pair->k] = rank;
    }
}

}  // namespace pelko
