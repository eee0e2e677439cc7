/*
 * Renders a BacktestReport either as fixed-width text tables or as one ordered JSON document. Both
 * follow the same order: race counts, the methods' and favourites' summaries, the points sweep,
 * the model's value bets, the per-group breakdowns and the feature impact. Optional sections
 * appear only when they hold something. A NaN rate or interval bound prints as "-" in text and as
 * null in JSON, since JSON has no NaN. print_header and print_row share one column layout; passing
 * false for risk drops the drawdown and losing-run columns, which the sweeps use.
 */
#include "cli/backtest_output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "backtest/breakdown.h"
#include "wording/english_text.h"

namespace pelko {
namespace {

// The rate is already in percent and is not scaled: 12.345 prints as "12.3%".
std::string percent_text(double rate) {
    if (std::isnan(rate)) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
    return buffer;
}

// Only the low bound is tested; a NaN there stands for the whole interval being absent.
std::string interval_text(const Interval& interval) {
    if (std::isnan(interval.low)) return "-";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f-%.1f%%", interval.low, interval.high);
    return buffer;
}

// The sweep's rows leave out the drawdown and the losing run.
void print_header(std::ostream& out, const std::string& first, bool risk = true) {
    // These column widths must match print_row's format one for one, or the header and rows drift
    // apart.
    char line[256];
    std::snprintf(line, sizeof line, "%-14s %6s %7s %6s %8s %-14s %10s %11s %8s %-14s",
                  first.c_str(), "races", "bets", "hits", "hit", "95% interval", "staked",
                  "returned", "return", "95% interval");
    out << line;
    if (risk) {
        std::snprintf(line, sizeof line, " %10s %8s", "drawdown", "losing");
        out << line;
    }
    out << "\n";
}

// Same widths as print_header. Both risk columns are added or left out together, as in the header.
void print_row(std::ostream& out, const std::string& name, const KindSummary& s, bool risk = true) {
    char line[256];
    std::snprintf(line, sizeof line, "%-14s %6d %7d %6d %8s %-14s %10lld %11lld %8s %-14s",
                  name.c_str(), s.races, s.bets, s.hits, percent_text(s.hit_rate).c_str(),
                  interval_text(s.hit_rate_ci).c_str(), s.staked, s.returned,
                  percent_text(s.return_rate).c_str(), interval_text(s.return_rate_ci).c_str());
    out << line;
    if (risk) {
        std::snprintf(line, sizeof line, " %10lld %8d", s.max_drawdown, s.longest_losing_run);
        out << line;
    }
    out << "\n";
}

// Value kinds in ValueKind order, skipping every kind that value_kind_shown rejects for this
// report.
void print_value_kinds(std::ostream& out, const BacktestReport& report,
                       const std::vector<KindSummary>& value) {
    for (int k = 0; k < int(value.size()); ++k) {
        if (value_kind_shown(report, ValueKind(k)))
            print_row(out, value_kind_name(ValueKind(k)), value[std::size_t(k)]);
    }
}

// The column order of one breakdown group under a single header: bet kinds, then favourites, then
// shown value kinds.
void print_kinds(std::ostream& out, const BacktestReport& report, const KindSummaries& summaries) {
    for (int k = 0; k < kBetKindCount; ++k) {
        print_row(out, bet_kind_name(BetKind(k)), summaries.kinds[std::size_t(k)]);
    }
    for (int k = 0; k < kBaselineKindCount; ++k) {
        print_row(out, baseline_kind_name(BaselineKind(k)), summaries.baselines[std::size_t(k)]);
    }
    print_value_kinds(out, report, summaries.value);
}

// Any period other than month prints "year".
const char* refit_name(RefitPeriod refit) { return refit == RefitPeriod::month ? "month" : "year"; }

// T as it was given or swept: the shortest decimal that reads back as the same number.
std::string threshold_text(double threshold) {
    // Tries 1 to 17 significant digits. For 1.5, "%.1g" gives "2", which reads back as 2, so the
    // loop moves on to "1.5", which reads back exactly. Seventeen digits round-trip any double; a
    // NaN never compares equal and ends at 17 digits.
    char buffer[32];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, threshold);
        if (std::strtod(buffer, nullptr) == threshold) break;
    }
    return buffer;
}

// Expects report.value to be set; both callers check it before calling.
void print_value(std::ostream& out, const BacktestReport& report) {
    const ValueFigures& value = *report.value;
    out << "\nmodel bets: walk-forward combined probabilities, refit each "
        << refit_name(value.refit) << ", for " << value.races << " races (" << value.periods_fitted
        << " periods fitted, " << value.periods_skipped << " skipped with too few earlier races)";
    // T is named only when a single threshold is set; a sweep alone lists its thresholds in its
    // own rows.
    if (value.threshold)
        out << "; win_value where p x odds >= " << threshold_text(*value.threshold);
    out << "\n" << value_odds_note() << "\n\n";
    print_header(out, "model");
    print_value_kinds(out, report, value.kinds);
    if (!value.sweep.empty()) {
        out << "\n";
        print_header(out, "win_value at T", false);
        for (const ValueSweepPoint& point : value.sweep) {
            // The sweep's thresholds are whole tenths.
            char name[16];
            // Whole tenths print exactly with one decimal: 0.8 becomes "T 0.8".
            std::snprintf(name, sizeof name, "T %.1f", point.threshold);
            print_row(out, name, point.win_value, false);
        }
    }
}

// Two decimals, for example 1.234 becomes "1.23"; NaN becomes "-".
std::string ratio_text(double value) {
    if (std::isnan(value)) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

void print_impact(std::ostream& out, const std::vector<FeatureImpact>& impact) {
    out << "\nfeature impact: wins of the feature's rank 1 over the wins chance would give "
           "(1.00: no better than chance)\n";
    char line[256];
    std::snprintf(line, sizeof line, "%-12s %6s %16s %16s %16s %7s %-12s\n", "feature", "races",
                  "rank 1 n/win/top2", "rank 2 n/win/top2", "rank 3 n/win/top2", "impact",
                  "95% interval");
    out << line;
    for (const FeatureImpact& feature : impact) {
        std::string ranks[kImpactRanks];
        for (int k = 0; k < kImpactRanks; ++k) {
            const FeatureRankTally& rank = feature.ranks[std::size_t(k)];
            ranks[k] = std::to_string(rank.runners) + "/" + std::to_string(rank.wins) + "/" +
                       std::to_string(rank.top2);
        }
        // A NaN low bound means there is no interval, so the whole field prints as "-".
        const std::string interval =
            std::isnan(feature.interval.low)
                ? "-"
                : ratio_text(feature.interval.low) + "-" + ratio_text(feature.interval.high);
        // Feature names are Japanese: pad by hand, two columns a character.
        std::string name = feature.feature;
        // Counts three bytes per character, the UTF-8 length of Japanese text, and two columns
        // each. A 4-character name is 12 bytes, giving width 8, so 4 spaces pad it to 12 columns.
        const std::size_t width = name.size() / 3 * 2;
        if (width < 12) name.append(12 - width, ' ');
        // The name takes no printf width because it is already padded; %-12s would count bytes,
        // not columns.
        std::snprintf(line, sizeof line, "%s %6d %16s %16s %16s %7s %-12s\n", name.c_str(),
                      feature.races, ranks[0].c_str(), ranks[1].c_str(), ranks[2].c_str(),
                      ratio_text(feature.impact_value).c_str(), interval.c_str());
        out << line;
    }
}

nlohmann::ordered_json rate_json(double rate) {
    return std::isnan(rate) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(rate);
}

nlohmann::ordered_json interval_json(const Interval& interval) {
    return {{"low", rate_json(interval.low)}, {"high", rate_json(interval.high)}};
}

// With risk false, max_drawdown and longest_losing_run are left out entirely rather than set to
// null.
nlohmann::ordered_json summary_json(const KindSummary& s, bool risk = true) {
    nlohmann::ordered_json json = {{"races", s.races},
                                   {"bets", s.bets},
                                   {"hits", s.hits},
                                   {"staked", s.staked},
                                   {"returned", s.returned},
                                   {"hit_rate", rate_json(s.hit_rate)},
                                   {"return_rate", rate_json(s.return_rate)},
                                   {"hit_rate_ci", interval_json(s.hit_rate_ci)},
                                   {"return_rate_ci", interval_json(s.return_rate_ci)}};
    if (risk) {
        json["max_drawdown"] = s.max_drawdown;
        json["longest_losing_run"] = s.longest_losing_run;
    }
    return json;
}

// An object keyed by kind name. It stays an empty object, not null, when no kind is shown.
nlohmann::ordered_json value_kinds_json(const BacktestReport& report,
                                        const std::vector<KindSummary>& value) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (int k = 0; k < int(value.size()); ++k) {
        if (value_kind_shown(report, ValueKind(k)))
            json[value_kind_name(ValueKind(k))] = summary_json(value[std::size_t(k)]);
    }
    return json;
}

nlohmann::ordered_json value_json(const BacktestReport& report) {
    const ValueFigures& value = *report.value;
    // An unset threshold is written as an explicit null, so the key is present on every run.
    nlohmann::ordered_json json = {
        {"threshold", value.threshold ? nlohmann::ordered_json(*value.threshold)
                                      : nlohmann::ordered_json(nullptr)},
        {"refit", refit_name(value.refit)},
        {"races", value.races},
        {"periods", {{"fitted", value.periods_fitted}, {"skipped", value.periods_skipped}}},
        {"note", value_odds_note()},
        {"kinds", value_kinds_json(report, value.kinds)}};
    if (!value.sweep.empty()) {
        json["sweep"] = nlohmann::ordered_json::array();
        for (const ValueSweepPoint& point : value.sweep) {
            // threshold comes first, then update merges in the summary's keys; ordered_json keeps
            // that insertion order.
            nlohmann::ordered_json row = {{"threshold", point.threshold}};
            row.update(summary_json(point.win_value, false));
            json["sweep"].push_back(std::move(row));
        }
    }
    return json;
}

// Adds "kinds" and "baselines" to the given object; used for both the top level and each breakdown
// group.
void add_kinds_json(nlohmann::ordered_json& json, const KindSummaries& summaries) {
    json["kinds"] = nlohmann::ordered_json::object();
    for (int k = 0; k < kBetKindCount; ++k) {
        json["kinds"][bet_kind_name(BetKind(k))] = summary_json(summaries.kinds[std::size_t(k)]);
    }
    json["baselines"] = nlohmann::ordered_json::object();
    for (int k = 0; k < kBaselineKindCount; ++k) {
        json["baselines"][baseline_kind_name(BaselineKind(k))] =
            summary_json(summaries.baselines[std::size_t(k)]);
    }
}

nlohmann::ordered_json impact_json(const FeatureImpact& feature) {
    nlohmann::ordered_json ranks = nlohmann::ordered_json::array();
    for (int k = 0; k < kImpactRanks; ++k) {
        const FeatureRankTally& rank = feature.ranks[std::size_t(k)];
        ranks.push_back(
            {{"rank", k + 1}, {"runners", rank.runners}, {"wins", rank.wins}, {"top2", rank.top2}});
    }
    return {{"feature", feature.feature},
            {"races", feature.races},
            {"ranks", std::move(ranks)},
            {"impact_value", rate_json(feature.impact_value)},
            {"interval", interval_json(feature.interval)}};
}

}  // namespace

void print_backtest_text(std::ostream& out, const BacktestReport& report) {
    // The counts line names failures and cancellation only when they happened, followed by the
    // stake and interval note.
    out << "Races: " << report.races << " predicted, " << report.skipped
        << " skipped (no result stored)"
        << (report.failed.empty() ? std::string()
                                  : ", " + std::to_string(report.failed.size()) +
                                        " failed (a store file could not be read)")
        << (report.cancelled ? ", cancelled" : "") << "\n"
        << "Every bet stakes 100 yen; intervals are 95 % bootstrap intervals over races.\n\n";
    print_header(out, "method");
    for (int k = 0; k < kBetKindCount; ++k) {
        print_row(out, bet_kind_name(BetKind(k)), report.kinds[std::size_t(k)]);
    }
    out << "\n";
    print_header(out, "favourites");
    for (int k = 0; k < kBaselineKindCount; ++k) {
        print_row(out, baseline_kind_name(BaselineKind(k)), report.baselines[std::size_t(k)]);
    }
    if (!report.sweep.empty()) {
        out << "\n";
        print_header(out, "points", false);
        for (const SweepPoint& point : report.sweep) {
            print_row(out, "quinella " + std::to_string(point.points), point.quinella, false);
            print_row(out, "wide " + std::to_string(point.points), point.wide, false);
        }
    }
    if (report.value) print_value(out, report);
    for (const Breakdown& breakdown : report.breakdowns) {
        for (const GroupSummary& group : breakdown.groups) {
            out << "\n"
                << breakdown_key_name(breakdown.key) << " " << group.group << ": " << group.races
                << " races\n";
            print_header(out, "");
            print_kinds(out, report, group.summary);
        }
    }
    if (!report.impact.empty()) print_impact(out, report.impact);
}

// ordered_json keeps keys in insertion order, so the JSON follows the same section order as the
// text.
void print_backtest_json(std::ostream& out, const BacktestReport& report) {
    nlohmann::ordered_json doc;
    doc["races"] = report.races;
    doc["skipped"] = report.skipped;
    // Present only when something could not be read, so that a sound run prints as before.
    if (!report.failed.empty()) {
        doc["failed"] = report.failed.size();
        doc["failed_races"] = nlohmann::ordered_json::array();
        for (const FailedRace& race : report.failed) {
            nlohmann::ordered_json errors = nlohmann::ordered_json::array();
            for (const Error& error : race.errors) errors.push_back(english_text(error));
            doc["failed_races"].push_back({{"race_file", race.race_file}, {"errors", errors}});
        }
    }
    if (report.settings_error) doc["settings_error"] = english_text(*report.settings_error);
    if (!report.unlisted_folders.empty()) {
        doc["unlisted_folders"] = nlohmann::ordered_json::array();
        for (const Error& error : report.unlisted_folders) {
            doc["unlisted_folders"].push_back(english_text(error));
        }
    }
    // The top-level value kinds are not written here; they go under "value" from value_json.
    add_kinds_json(doc, {report.kinds, report.baselines});
    if (!report.sweep.empty()) {
        doc["sweep"] = nlohmann::ordered_json::array();
        for (const SweepPoint& point : report.sweep) {
            doc["sweep"].push_back({{"points", point.points},
                                    {"quinella", summary_json(point.quinella, false)},
                                    {"wide", summary_json(point.wide, false)}});
        }
    }
    if (report.value) doc["value"] = value_json(report);
    if (!report.breakdowns.empty()) {
        doc["by"] = nlohmann::ordered_json::object();
        for (const Breakdown& breakdown : report.breakdowns) {
            // Indexing creates the key, and it is then set to an empty array, so a breakdown with
            // no groups still appears as [].
            auto& groups = doc["by"][breakdown_key_name(breakdown.key)];
            groups = nlohmann::ordered_json::array();
            for (const GroupSummary& group : breakdown.groups) {
                nlohmann::ordered_json json = {{"group", group.group}, {"races", group.races}};
                add_kinds_json(json, group.summary);
                // Each group's value kinds go under the group's own "value" key, filtered like the
                // top level.
                if (report.value) json["value"] = value_kinds_json(report, group.summary.value);
                groups.push_back(std::move(json));
            }
        }
    }
    if (!report.impact.empty()) {
        doc["impact"] = nlohmann::ordered_json::array();
        for (const FeatureImpact& feature : report.impact)
            doc["impact"].push_back(impact_json(feature));
    }
    // Indented by 2 spaces and ended with a newline.
    out << doc.dump(2) << "\n";
}

}  // namespace pelko
