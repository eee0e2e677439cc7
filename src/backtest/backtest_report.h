#pragma once
// The summary of a backtest: per kind and per baseline, totals, rates and their 95 %
// bootstrap intervals, and the per-race lines they were summed from; with them, the same
// summary per group of races of a condition, and how well each feature's rank 1 wins.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backtest/backtest_options.h"
#include "backtest/kind_summary.h"
#include "backtest/race_outcome.h"

namespace pelko {

struct SweepPoint {
    int points = 0;  // N
    KindSummary quinella;
    KindSummary wide;
};

// The kinds of the method and the baselines of a set of races.
struct KindSummaries {
    std::array<KindSummary, kBetKindCount> kinds;
    std::array<KindSummary, kBaselineKindCount> baselines;
    // With value bets, one per ValueKind; empty otherwise.
    std::vector<KindSummary> value = {};
};

// win_value at one threshold of the value sweep.
struct ValueSweepPoint {
    double threshold = 0;
    KindSummary win_value;
};

// The model's bets over the report's races.
// A race left out of the figures: store files of it that are there could not be read.
struct FailedRace {
    std::string race_file;
    std::vector<Error> errors;
};

struct ValueFigures {
    std::optional<double> threshold;  // unset with only the sweep: win_value is not shown
    RefitPeriod refit = RefitPeriod::month;
    int races = 0;  // races of the report with walk-forward probabilities
    int periods_fitted = 0;
    int periods_skipped = 0;             // too few earlier races: their races have no model bets
    std::vector<KindSummary> kinds;      // one per ValueKind
    std::vector<ValueSweepPoint> sweep;  // 0.8 to 2.0 when asked for
    // Races predicted plainly for the fits that could not be read whole: the fits lack them.
    std::vector<FailedRace> failed;
};

// The races of one condition, summarised as a backtest of only those races would be.
struct GroupSummary {
    std::string group;  // "2000", "京都", "1", "9-12", "4-5", "-", ...
    int races = 0;
    KindSummaries summary;
};

struct Breakdown {
    BreakdownKey key = BreakdownKey::year;
    std::vector<GroupSummary> groups;  // in the key's order; empty groups left out
};

struct FeatureRankTally {
    int runners = 0;  // counted races with a runner at this rank
    int wins = 0;     // of them, result_rank 1
    int top2 = 0;     // result_rank 1 or 2
};

struct FeatureImpact {
    std::string feature;  // the column's header
    int races = 0;        // races with at least two ranked runners
    std::array<FeatureRankTally, kImpactRanks> ranks;
    // Wins at rank 1 over the wins chance alone would give them; NaN when chance gives
    // none. The interval is a ratio too, not a percentage.
    double impact_value = 0;
    Interval interval;
};

struct BacktestReport {
    int races = 0;                   // races predicted: in range, with a result record
    int skipped = 0;                 // races in range whose result file holds no record
    std::vector<FailedRace> failed;  // by race date, then race file name
    // Folders of the race cards that are there but could not be listed: their races are
    // not covered.
    std::vector<Error> unlisted_folders;
    // The settings file, there, could not be read: no race was chosen.
    std::optional<Error> settings_error;
    // With verify_cache: the packs that gave other records than the store, deleted; sorted.
    std::vector<std::string> differing_packs;
    bool cancelled = false;
    std::array<KindSummary, kBetKindCount> kinds;
    std::array<KindSummary, kBaselineKindCount> baselines;
    std::vector<SweepPoint> sweep;      // N = 1..18 when asked for
    std::optional<ValueFigures> value;  // when value bets were asked for
    std::vector<Breakdown> breakdowns;  // one per key asked for, in the order asked
    std::vector<FeatureImpact> impact;  // the impact features in order, when asked for
    std::vector<RaceOutcome> outcomes;  // by race date, then race file name
};

// Report names: "win", "place", "quinella", "wide", "bracket"; "fav_win", "fav_place",
// "fav_quinella", "fav_wide".
const char* bet_kind_name(BetKind kind);
const char* baseline_kind_name(BaselineKind kind);
// "win_value", "win_model", "quinella_model", "wide_model".
const char* value_kind_name(ValueKind kind);
// Whether the report shows the value kind: every one with value bets, but win_value only
// with a threshold (the sweep alone gives it none).
bool value_kind_shown(const BacktestReport& report, ValueKind kind);
// What the odds of the value bets are: say it wherever their returns are shown.
const char* value_odds_note();

}  // namespace pelko
