#include "cli/backtest_output.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace pelko {
namespace {

std::string percent_text(double rate) {
    if (std::isnan(rate)) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
    return buffer;
}

std::string interval_text(const Interval& interval) {
    if (std::isnan(interval.low)) return "-";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f-%.1f%%", interval.low, interval.high);
    return buffer;
}

void print_header(std::ostream& out, const char* first) {
    char line[256];
    std::snprintf(line, sizeof line, "%-14s %6s %7s %6s %8s %-14s %10s %11s %8s %-14s\n", first,
                  "races", "bets", "hits", "hit", "95% interval", "staked", "returned", "return",
                  "95% interval");
    out << line;
}

void print_row(std::ostream& out, const std::string& name, const KindSummary& s) {
    char line[256];
    std::snprintf(line, sizeof line, "%-14s %6d %7d %6d %8s %-14s %10lld %11lld %8s %-14s\n",
                  name.c_str(), s.races, s.bets, s.hits, percent_text(s.hit_rate).c_str(),
                  interval_text(s.hit_rate_ci).c_str(), s.staked, s.returned,
                  percent_text(s.return_rate).c_str(), interval_text(s.return_rate_ci).c_str());
    out << line;
}

nlohmann::ordered_json rate_json(double rate) {
    return std::isnan(rate) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(rate);
}

nlohmann::ordered_json interval_json(const Interval& interval) {
    return {{"low", rate_json(interval.low)}, {"high", rate_json(interval.high)}};
}

nlohmann::ordered_json summary_json(const KindSummary& s) {
    return {{"races", s.races},
            {"bets", s.bets},
            {"hits", s.hits},
            {"staked", s.staked},
            {"returned", s.returned},
            {"hit_rate", rate_json(s.hit_rate)},
            {"return_rate", rate_json(s.return_rate)},
            {"hit_rate_ci", interval_json(s.hit_rate_ci)},
            {"return_rate_ci", interval_json(s.return_rate_ci)}};
}

}  // namespace

void print_backtest_text(std::ostream& out, const BacktestReport& report) {
    out << "Races: " << report.races << " predicted, " << report.skipped
        << " skipped (no result stored)" << (report.cancelled ? ", cancelled" : "") << "\n"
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
    if (report.sweep.empty()) return;
    out << "\n";
    print_header(out, "points");
    for (const SweepPoint& point : report.sweep) {
        print_row(out, "quinella " + std::to_string(point.points), point.quinella);
        print_row(out, "wide " + std::to_string(point.points), point.wide);
    }
}

void print_backtest_json(std::ostream& out, const BacktestReport& report) {
    nlohmann::ordered_json doc;
    doc["races"] = report.races;
    doc["skipped"] = report.skipped;
    doc["kinds"] = nlohmann::ordered_json::object();
    for (int k = 0; k < kBetKindCount; ++k) {
        doc["kinds"][bet_kind_name(BetKind(k))] = summary_json(report.kinds[std::size_t(k)]);
    }
    doc["baselines"] = nlohmann::ordered_json::object();
    for (int k = 0; k < kBaselineKindCount; ++k) {
        doc["baselines"][baseline_kind_name(BaselineKind(k))] =
            summary_json(report.baselines[std::size_t(k)]);
    }
    if (!report.sweep.empty()) {
        doc["sweep"] = nlohmann::ordered_json::array();
        for (const SweepPoint& point : report.sweep) {
            doc["sweep"].push_back({{"points", point.points},
                                    {"quinella", summary_json(point.quinella)},
                                    {"wide", summary_json(point.wide)}});
        }
    }
    out << doc.dump(2) << "\n";
}

}  // namespace pelko
