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

RaceGroup band_group(int value, std::initializer_list<Band> bands) {
    int index = 0;
    for (const Band& band : bands) {
        if (value <= band.upper) return {std::to_string(index), band.name};
        ++index;
    }
    return {std::to_string(index), "-"};
}

}  // namespace

const char* breakdown_key_name(BreakdownKey key) {
    for (const auto& [k, name] : kKeyNames) {
        if (k == key) return name;
    }
    return "";
}

std::optional<BreakdownKey> breakdown_key_from_name(std::string_view name) {
    for (const auto& [key, key_name] : kKeyNames) {
        if (name == key_name) return key;
    }
    return std::nullopt;
}

RaceGroup race_group(const RaceOutcome& race, BreakdownKey key) {
    switch (key) {
        case BreakdownKey::year:
            return {std::to_string(race.race_date / 10000), std::to_string(race.race_date / 10000)};
        case BreakdownKey::venue:
            return {race.venue_code, race.venue};
        case BreakdownKey::month: {
            const int month = race.race_date / 100 % 100;
            return {std::string(1, char('a' + month)), std::to_string(month)};
        }
        case BreakdownKey::field:
            return band_group(race.field_size,
                              {{8, "-8"}, {12, "9-12"}, {16, "13-16"}, {18, "17-18"}});
        case BreakdownKey::pick_popularity:
            if (race.pick.horse == 0 || race.pick.popularity <= 0) return {"9", "-"};
            return band_group(race.pick.popularity,
                              {{1, "1"}, {2, "2"}, {3, "3"}, {5, "4-5"}, {9, "6-9"}, {999, "10-"}});
    }
    return {};
}

Breakdown break_down(const std::vector<RaceOutcome>& races, BreakdownKey key,
                     const BacktestOptions& options, const KindSummaries& whole) {
    // Each group's races keep the order of the whole, so its drawdown and runs follow the
    // race files' order too.
    std::map<std::string, std::pair<std::string, std::vector<const RaceOutcome*>>> groups;
    for (const RaceOutcome& race : races) {
        RaceGroup group = race_group(race, key);
        auto& entry = groups[group.sort_key];
        entry.first = std::move(group.name);
        entry.second.push_back(&race);
    }
    Breakdown breakdown{key, {}};
    for (const auto& [sort_key, group] : groups) {
        if (group.second.size() == races.size()) {
            breakdown.groups.push_back({group.first, int(races.size()), whole});
            continue;
        }
        TallyTable table(tally_column_count(false));
        for (const RaceOutcome* race : group.second) table.add_race(tally_columns(*race, false));
        const auto intervals = bootstrap_intervals(table, options.bootstrap_resamples,
                                                   options.bootstrap_seed, options.threads);
        breakdown.groups.push_back({group.first, table.races(), summarise_kinds(table, intervals)});
    }
    return breakdown;
}

void add_breakdowns_and_impact(BacktestReport& report, const BacktestOptions& options) {
    for (BreakdownKey key : options.breakdowns) {
        const bool seen = std::any_of(report.breakdowns.begin(), report.breakdowns.end(),
                                      [key](const Breakdown& b) { return b.key == key; });
        if (!seen)
            report.breakdowns.push_back(
                break_down(report.outcomes, key, options, {report.kinds, report.baselines}));
    }
    if (options.impact) report.impact = feature_impact(report.outcomes, options);
}

}  // namespace pelko
