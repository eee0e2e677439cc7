/*
 * Turns a BacktestReport into CSV text for six views: per-race lines, the summary, the sweep, the
 * value sweep, a breakdown by group and the feature impact. Each writer emits its header first,
 * then builds every data line from the same helpers so the columns line up with it. write_tally
 * and write_risk_fields start with a comma; write_summary_fields does not. Text fields go through
 * csv_field, and rates go through rate_text, where NaN becomes an empty field.
 */
#include "backtest/backtest_csv.h"

#include <charconv>
#include <cmath>

#include "common/csv.h"

namespace pelko {
namespace {

// Each kind or baseline name gets four columns, such as win_bets, win_hits, win_staked and
// win_returned, in the order write_tally writes them.
constexpr const char* kTallyFields[] = {"bets", "hits", "staked", "returned"};
// Same order as write_summary_fields; kRiskFields follows only where write_risk_fields is called
// too.
constexpr const char* kSummaryFields =
    "races,bets,hits,hit_rate,hit_rate_low,hit_rate_high,staked,returned,return_rate,"
    "return_rate_low,return_rate_high";
constexpr const char* kRiskFields = "max_drawdown,longest_losing_run";

void write_tally(std::ostream& out, const BetTally& t) {
    out << ',' << t.bets << ',' << t.hits << ',' << t.staked << ',' << t.returned;
}

void write_tally_header(std::ostream& out, const char* name) {
    for (const char* field : kTallyFields) out << ',' << name << '_' << field;
}

void write_summary_fields(std::ostream& out, const KindSummary& s) {
    out << s.races << ',' << s.bets << ',' << s.hits << ',' << rate_text(s.hit_rate) << ','
        << rate_text(s.hit_rate_ci.low) << ',' << rate_text(s.hit_rate_ci.high) << ',' << s.staked
        << ',' << s.returned << ',' << rate_text(s.return_rate) << ','
        << rate_text(s.return_rate_ci.low) << ',' << rate_text(s.return_rate_ci.high);
}

void write_risk_fields(std::ostream& out, const KindSummary& s) {
    out << ',' << s.max_drawdown << ',' << s.longest_losing_run;
}

void write_race_facts(std::ostream& out, const RaceOutcome& race) {
    out << ',' << csv_field(race.venue) << ',' << race.race_number << ','
        << csv_field(race.race_name) << ',' << race.field_size << ',';
    // Without a pick (horse 0), the trailing comma after the field size plus these two leave
    // pick_horse, pick_popularity and pick_odds all empty.
    if (race.pick.horse == 0) {
        out << ",,";
        return;
    }
    out << race.pick.horse << ',';
    // A popularity of 0 or less leaves its field empty.
    if (race.pick.popularity > 0) out << race.pick.popularity;
    out << ',' << csv_field(race.pick.odds);
}

// Each kind and baseline of `summaries`, and each value kind the report shows, one line
// each, every line led by `lead`.
void write_kind_lines(std::ostream& out, const std::string& lead, const KindSummaries& summaries,
                      const BacktestReport* report) {
    for (int k = 0; k < kBetKindCount; ++k) {
        out << lead << bet_kind_name(BetKind(k)) << ',';
        write_summary_fields(out, summaries.kinds[std::size_t(k)]);
        write_risk_fields(out, summaries.kinds[std::size_t(k)]);
        out << '\n';
    }
    for (int k = 0; k < kBaselineKindCount; ++k) {
        out << lead << baseline_kind_name(BaselineKind(k)) << ',';
        write_summary_fields(out, summaries.baselines[std::size_t(k)]);
        write_risk_fields(out, summaries.baselines[std::size_t(k)]);
        out << '\n';
    }
    // Value lines need a report: with a null report, as a breakdown may be written, none appear,
    // and value_kind_shown also hides win_value when there is no threshold.
    for (int k = 0; k < int(summaries.value.size()); ++k) {
        if (!report || !value_kind_shown(*report, ValueKind(k))) continue;
        out << lead << value_kind_name(ValueKind(k)) << ',';
        write_summary_fields(out, summaries.value[std::size_t(k)]);
        write_risk_fields(out, summaries.value[std::size_t(k)]);
        out << '\n';
    }
}

}  // namespace

std::string rate_text(double rate) {
    if (std::isnan(rate)) return {};
    char buffer[32];
    // to_chars without a format gives the shortest text that reads back to the same double, e.g.
    // 0.25 as "0.25".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rate).ptr;
    return std::string(buffer, end);
}

void write_race_lines_csv(std::ostream& out, const BacktestReport& report) {
    out << "race_file,date";
    for (int k = 0; k < kBetKindCount; ++k) write_tally_header(out, bet_kind_name(BetKind(k)));
    for (int k = 0; k < kBaselineKindCount; ++k) {
        write_tally_header(out, baseline_kind_name(BaselineKind(k)));
    }
    // The race facts always take their seven columns; the value columns after them are filtered by
    // value_kind_shown exactly as each race line is below, so the header and the lines match.
    out << ",venue,race_number,race_name,field,pick_horse,pick_popularity,pick_odds";
    // The model's bets come last, so that the other columns keep their places.
    for (int k = 0; k < kValueKindCount; ++k)
        if (value_kind_shown(report, ValueKind(k)))
            write_tally_header(out, value_kind_name(ValueKind(k)));
    out << '\n';
    for (const RaceOutcome& race : report.outcomes) {
        out << csv_field(race.race_file) << ',' << race.race_date;
        for (const BetTally& t : race.kinds) write_tally(out, t);
        for (const BetTally& t : race.baselines) write_tally(out, t);
        write_race_facts(out, race);
        // When race.value has no entry k, a default BetTally is written so that the columns stay
        // aligned.
        for (int k = 0; k < kValueKindCount; ++k) {
            if (!value_kind_shown(report, ValueKind(k))) continue;
            // A race without probabilities has no bet of the model.
            write_tally(
                out, std::size_t(k) < race.value.size() ? race.value[std::size_t(k)] : BetTally{});
        }
        out << '\n';
    }
}

void write_summary_csv(std::ostream& out, const BacktestReport& report) {
    out << "kind," << kSummaryFields << ',' << kRiskFields << '\n';
    // Without value results an empty list is passed; value_kind_shown is then false for every
    // kind, so no value lines are written.
    write_kind_lines(out, "",
                     {report.kinds, report.baselines,
                      report.value ? report.value->kinds : std::vector<KindSummary>{}},
                     &report);
}

void write_sweep_csv(std::ostream& out, const BacktestReport& report) {
    out << "points,kind," << kSummaryFields << '\n';
    // Each point gives two lines, quinella then wide, both led by its number of points.
    for (const SweepPoint& point : report.sweep) {
        out << point.points << ",quinella,";
        write_summary_fields(out, point.quinella);
        out << '\n' << point.points << ",wide,";
        write_summary_fields(out, point.wide);
        out << '\n';
    }
}

void write_value_sweep_csv(std::ostream& out, const BacktestReport& report) {
    out << "threshold,kind," << kSummaryFields << '\n';
    // With no value results, only the header is written.
    if (!report.value) return;
    for (const ValueSweepPoint& point : report.value->sweep) {
        out << rate_text(point.threshold) << ",win_value,";
        write_summary_fields(out, point.win_value);
        out << '\n';
    }
}

void write_breakdown_csv(std::ostream& out, const Breakdown& breakdown,
                         const BacktestReport* report) {
    out << "group,group_races,kind," << kSummaryFields << ',' << kRiskFields << '\n';
    for (const GroupSummary& group : breakdown.groups) {
        // The lead carries the quoted group name and its race count, so the kind name lands in the
        // third column.
        write_kind_lines(out, csv_field(group.group) + ',' + std::to_string(group.races) + ',',
                         group.summary, report);
    }
}

void write_impact_csv(std::ostream& out, const BacktestReport& report) {
    out << "feature,races";
    // Three columns per rank (runners, wins and top-two), matching the order in which each
    // FeatureRankTally is written below.
    for (int k = 1; k <= kImpactRanks; ++k) {
        out << ",rank" << k << "_runners,rank" << k << "_wins,rank" << k << "_top2";
    }
    out << ",impact_value,impact_low,impact_high\n";
    for (const FeatureImpact& feature : report.impact) {
        out << csv_field(feature.feature) << ',' << feature.races;
        for (const FeatureRankTally& rank : feature.ranks) {
            out << ',' << rank.runners << ',' << rank.wins << ',' << rank.top2;
        }
        out << ',' << rate_text(feature.impact_value) << ',' << rate_text(feature.interval.low)
            << ',' << rate_text(feature.interval.high) << '\n';
    }
}

}  // namespace pelko
