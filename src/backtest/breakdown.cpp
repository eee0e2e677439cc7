/*
 * Splits a backtest's races by one condition and summarises each group as a backtest of only its
 * races, using the same resample count and seed as the whole. race_group gives a race a sort key
 * and a display name. break_down gathers the races in a map keyed by sort key, so the groups come
 * out in the key's order, then tallies and bootstraps each group. A group that holds every race
 * reuses the whole's figures instead. For pick popularity with value bets, the model's bets are
 * grouped by each bet's own horse's popularity rather than by the race.
 */
#include "backtest/breakdown.h"

#include <algorithm>
#include <array>
#include <map>

#include "backtest/bootstrap.h"
#include "backtest/feature_impact.h"
#include "backtest/kind_summary.h"
#include "backtest/tally_table.h"

namespace pelko {
namespace {

// Both name lookups scan this table in order.
constexpr std::array<std::pair<BreakdownKey, const char*>, kBreakdownKeyCount> kKeyNames{{
    {BreakdownKey::year, "year"},
    {BreakdownKey::venue, "venue"},
    {BreakdownKey::month, "month"},
    {BreakdownKey::field, "field"},
    {BreakdownKey::pick_popularity, "pick-popularity"},
}};

// The group of a value among bands given by their upper bounds, in order.
struct Band {
    int upper;
    const char* name;
};

// The sort key is the band's index as text and the name is the band's own. A value above the last
// bound gets the next index and "-". For example, popularity 4 among the bounds 1,2,3,5,… gives
// index "3", named "4-5". Each sort key is a single digit here, so text order matches band order.
RaceGroup band_group(int value, std::initializer_list<Band> bands) {
    int index = 0;
    for (const Band& band : bands) {
        if (value <= band.upper) return {std::to_string(index), band.name};
        ++index;
    }
    return {std::to_string(index), "-"};
}

// The model's bets of every race whose horse's popularity falls in the group `sort_key`,
// summarised as the whole is, over all the races in order.
std::vector<KindSummary> value_bets_of_group(const std::vector<RaceOutcome>& races,
                                             const std::string& sort_key,
                                             const BacktestOptions& options) {
    // Every race adds a row, even one with no bet in the group, so the resamples draw from every
    // race just as the whole's do.
    TallyTable table(kValueKindCount);
    for (const RaceOutcome& race : races) {
        std::vector<BetTally> tallies(kValueKindCount);
        for (const ValueBet& bet : race.value_bets) {
            if (popularity_group(bet.popularity).sort_key != sort_key) continue;
            BetTally& tally = tallies[std::size_t(bet.kind)];
            ++tally.bets;
            tally.staked += kStakeYen;
            tally.hits += bet.hit;
            tally.returned += bet.returned;
        }
        table.add_race(tallies);
    }
    const auto intervals = bootstrap_intervals(table, options.bootstrap_resamples,
                                               options.bootstrap_seed, options.threads);
    std::vector<KindSummary> kinds;
    for (int k = 0; k < kValueKindCount; ++k)
        kinds.push_back(summarise_column(table, k, intervals[std::size_t(k)]));
    return kinds;
}

}  // namespace

const char* breakdown_key_name(BreakdownKey key) {
    for (const auto& [k, name] : kKeyNames) {
        if (k == key) return name;
    }
    // An unknown key gives an empty name.
    return "";
}

std::optional<BreakdownKey> breakdown_key_from_name(std::string_view name) {
    for (const auto& [key, key_name] : kKeyNames) {
        if (name == key_name) return key;
    }
    return std::nullopt;
}

RaceGroup popularity_group(int popularity) {
    // Sort key "9" places "-" after every band, whose indices here run from 0 to 6.
    if (popularity <= 0) return {"9", "-"};
    return band_group(popularity,
                      {{1, "1"}, {2, "2"}, {3, "3"}, {5, "4-5"}, {9, "6-9"}, {999, "10-"}});
}

RaceGroup race_group(const RaceOutcome& race, BreakdownKey key) {
    switch (key) {
        case BreakdownKey::year:
            return {std::to_string(race.race_date / 10000), std::to_string(race.race_date / 10000)};
        case BreakdownKey::venue:
            return {race.venue_code, race.venue};
        case BreakdownKey::month: {
            const int month = race.race_date / 100 % 100;
            // A one-letter key keeps the months in order as text: month 3 gives "d" and month 10
            // gives "k". Digit keys would put "10" before "9".
            return {std::string(1, char('a' + month)), std::to_string(month)};
        }
        case BreakdownKey::field:
            // A field of 18 gives "3"/"17-18", and a field above 18 gives "4"/"-".
            return band_group(race.field_size,
                              {{8, "-8"}, {12, "9-12"}, {16, "13-16"}, {18, "17-18"}});
        case BreakdownKey::pick_popularity:
            // With no pick (horse 0), the race joins the same "-" group as one with no stored
            // popularity.
            if (race.pick.horse == 0) return {"9", "-"};
            return popularity_group(race.pick.popularity);
    }
    return {};
}

Breakdown break_down(const std::vector<RaceOutcome>& races, BreakdownKey key,
                     const BacktestOptions& options, const KindSummaries& whole) {
    // The model's bets are grouped by popularity bet by bet, each by its own horse's: a race
    // can then count in several groups, and a group can hold bets without a pick of its own.
    const bool by_bet = options.value_bets() && key == BreakdownKey::pick_popularity;
    const int value_columns = options.value_bets() && !by_bet ? kValueKindCount : 0;
    // Each group's races keep the order of the whole, so its drawdown and runs follow the
    // race files' order too.
    std::map<std::string, std::pair<std::string, std::vector<const RaceOutcome*>>> groups;
    for (const RaceOutcome& race : races) {
        RaceGroup group = race_group(race, key);
        auto& entry = groups[group.sort_key];
        entry.first = std::move(group.name);
        entry.second.push_back(&race);
    }
    // Adds groups reached only through bets. Such a group holds no races of its own but still gets
    // the value figures of its bets.
    if (by_bet) {
        for (const RaceOutcome& race : races) {
            for (const ValueBet& bet : race.value_bets) {
                RaceGroup group = popularity_group(bet.popularity);
                groups[group.sort_key].first = std::move(group.name);
            }
        }
    }
    Breakdown breakdown{key, {}};
    for (const auto& [sort_key, group] : groups) {
        GroupSummary summary{group.first, int(group.second.size()), whole};
        // Only a group smaller than the whole is re-tallied. A group of every race keeps `whole`,
        // which the same draws would reproduce anyway.
        if (group.second.size() != races.size()) {
            TallyTable table(tally_column_count(false, value_columns));
            for (const RaceOutcome* race : group.second)
                table.add_race(tally_columns(*race, false, value_columns));
            const auto intervals = bootstrap_intervals(table, options.bootstrap_resamples,
                                                       options.bootstrap_seed, options.threads);
            summary.summary = summarise_kinds(table, intervals,
                                              value_columns > 0 ? tally_column_count(false) : -1);
        }
        if (by_bet) summary.summary.value = value_bets_of_group(races, sort_key, options);
        breakdown.groups.push_back(std::move(summary));
    }
    return breakdown;
}

void add_breakdowns_and_impact(BacktestReport& report, const BacktestOptions& options) {
    // A key asked for more than once is broken down only the first time.
    for (BreakdownKey key : options.breakdowns) {
        const bool seen = std::any_of(report.breakdowns.begin(), report.breakdowns.end(),
                                      [key](const Breakdown& b) { return b.key == key; });
        if (!seen)
            report.breakdowns.push_back(
                break_down(report.outcomes, key, options,
                           {report.kinds, report.baselines,
                            report.value ? report.value->kinds : std::vector<KindSummary>{}}));
    }
    if (options.impact) report.impact = feature_impact(report.outcomes, options);
}

}  // namespace pelko
