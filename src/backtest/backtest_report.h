#pragma once
// The summary of a backtest: per kind and per baseline, totals, rates and their 95 %
// bootstrap intervals, and the per-race lines they were summed from.

#include <array>
#include <vector>

#include "backtest/race_outcome.h"

namespace pelko {

struct Interval {
    double low = 0;   // percent
    double high = 0;  // percent
};

struct KindSummary {
    int races = 0;  // races with at least one bet of the kind
    int bets = 0;
    int hits = 0;
    long long staked = 0;
    long long returned = 0;
    // Rates and interval bounds are NaN when the kind has no bet (the CLI prints "-" or
    // null, the CSV an empty field).
    double hit_rate = 0;     // hits / bets, percent
    double return_rate = 0;  // returned / staked, percent
    Interval hit_rate_ci;
    Interval return_rate_ci;
};

struct SweepPoint {
    int points = 0;  // N
    KindSummary quinella;
    KindSummary wide;
};

struct BacktestReport {
    int races = 0;    // races predicted: in range, with a result record
    int skipped = 0;  // races in range whose result file holds no record
    bool cancelled = false;
    std::array<KindSummary, kBetKindCount> kinds;
    std::array<KindSummary, kBaselineKindCount> baselines;
    std::vector<SweepPoint> sweep;     // N = 1..18 when asked for
    std::vector<RaceOutcome> outcomes;  // by race date, then race file name
};

// Report names: "win", "place", "quinella", "wide", "bracket"; "fav_win", "fav_place",
// "fav_quinella", "fav_wide".
const char* bet_kind_name(BetKind kind);
const char* baseline_kind_name(BaselineKind kind);

}  // namespace pelko
