#include "backtest/backtest_csv.h"

#include <charconv>
#include <cmath>

#include "common/csv.h"

namespace pelko {
namespace {

constexpr const char* kTallyFields[] = {"bets", "hits", "staked", "returned"};
constexpr const char* kSummaryFields =
    "races,bets,hits,hit_rate,hit_rate_low,hit_rate_high,staked,returned,return_rate,"
    "return_rate_low,return_rate_high";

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

}  // namespace

std::string rate_text(double rate) {
    if (std::isnan(rate)) return {};
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, rate).ptr;
    return std::string(buffer, end);
}

void write_race_lines_csv(std::ostream& out, const BacktestReport& report) {
    out << "race_file,date";
    for (int k = 0; k < kBetKindCount; ++k) write_tally_header(out, bet_kind_name(BetKind(k)));
    for (int k = 0; k < kBaselineKindCount; ++k) {
        write_tally_header(out, baseline_kind_name(BaselineKind(k)));
    }
    out << '\n';
    for (const RaceOutcome& race : report.outcomes) {
        out << csv_field(race.race_file) << ',' << race.race_date;
        for (const BetTally& t : race.kinds) write_tally(out, t);
        for (const BetTally& t : race.baselines) write_tally(out, t);
        out << '\n';
    }
}

void write_summary_csv(std::ostream& out, const BacktestReport& report) {
    out << "kind," << kSummaryFields << '\n';
    for (int k = 0; k < kBetKindCount; ++k) {
        out << bet_kind_name(BetKind(k)) << ',';
        write_summary_fields(out, report.kinds[std::size_t(k)]);
        out << '\n';
    }
    for (int k = 0; k < kBaselineKindCount; ++k) {
        out << baseline_kind_name(BaselineKind(k)) << ',';
        write_summary_fields(out, report.baselines[std::size_t(k)]);
        out << '\n';
    }
}

void write_sweep_csv(std::ostream& out, const BacktestReport& report) {
    out << "points,kind," << kSummaryFields << '\n';
    for (const SweepPoint& point : report.sweep) {
        out << point.points << ",quinella,";
        write_summary_fields(out, point.quinella);
        out << '\n' << point.points << ",wide,";
        write_summary_fields(out, point.wide);
        out << '\n';
    }
}

}  // namespace pelko
