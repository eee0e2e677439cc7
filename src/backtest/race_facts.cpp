#include "backtest/race_facts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "analysis/component_deviation.h"
#include "common/numeric_value.h"
#include "display/deviation_grid.h"
#include "display/race_list.h"

namespace pelko {
namespace {

constexpr int kFirstFeatureColumn = 3;  // of MSFlexGrid4
constexpr int kGridFeatureCount = 9;

int whole(const CellValue& cell) { return int(std::llround(cell.number())); }

// Blanks, half and full width, that pad the stored race name.
std::string without_trailing_blanks(std::string text) {
    static constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";
    for (;;) {
        if (!text.empty() && text.back() == ' ') {
            text.pop_back();
        } else if (text.ends_with(kFullWidthBlank)) {
            text.resize(text.size() - kFullWidthBlank.size());
        } else {
            return text;
        }
    }
}

// What the rankings of a race's columns read of each row, read once for all of them.
struct RowFacts {
    std::array<bool, kMaxRunners + 1> runner{};  // a runner row
    std::array<int, kMaxRunners + 1> finish{};   // its result_rank
};

RowFacts row_facts(const RaceWorkingSet& set) {
    RowFacts facts;
    for (int r = 1; r <= kMaxRunners; ++r) {
        facts.runner[std::size_t(r)] = set.is_runner_row(r);
        if (facts.runner[std::size_t(r)]) facts.finish[std::size_t(r)] = whole(set.result_rank[r]);
    }
    return facts;
}

FeatureRanking rank_column(const Grid& grid, int column, const RowFacts& facts) {
    struct Ranked {
        double value;
        int row;
    };
    std::array<Ranked, kMaxRunners> rows{};
    int count = 0;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!facts.runner[std::size_t(r)]) continue;
        // The plain decimals the grids hold are read in one pass; other texts as the masks
        // read them. Read here rather than through a helper returning an optional: the
        // optional passed on was stored and read back at once, a stall on every cell.
        const std::string& text = grid.text(r, column);
        double value = 0;
        if (const std::optional<double> plain = plain_number(text)) {
            value = *plain;
        } else if (is_number_text(text)) {
            value = numeric_value(text);
        } else {
            continue;
        }
        rows[std::size_t(count++)] = {value, r};
    }
    // Higher values first, the lower row first among equal ones: the order a stable sort of
    // the rows by value gives, without the buffer it takes. Numbers read from texts are
    // never NaN, so the order is total.
    std::sort(rows.begin(), rows.begin() + count, [](const Ranked& a, const Ranked& b) {
        return a.value != b.value ? a.value > b.value : a.row < b.row;
    });
    FeatureRanking ranking;
    ranking.ranked = count;
    for (int i = 0; i < count; ++i) {
        const int place = facts.finish[std::size_t(rows[std::size_t(i)].row)];
        ranking.ranked_winners += place == 1;
        if (i < kImpactRanks) ranking.finish[std::size_t(i)] = place;
    }
    return ranking;
}

}  // namespace

void describe_race(const RaceWorkingSet& set, const AnalysisTables& tables,
                   const std::string& Label5, RaceOutcome& outcome) {
    const std::string& file = outcome.race_file;
    if (file.size() >= 12) {
        outcome.venue_code = file.substr(8, 2);
        outcome.race_number = std::stoi(file.substr(10, 2));
    }
    outcome.venue = venue_text(outcome.venue_code);
    outcome.race_name = without_trailing_blanks(Label5);
    outcome.field_size = 0;
    outcome.pick = {};
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r)) continue;
        ++outcome.field_size;
        if (outcome.pick.horse == 0 && tables.pc_total_rank[r] == 1) {
            outcome.pick = {whole(set.horse_no[r]), std::max(0, whole(set.popularity[r])),
                            set.odds[r].text()};
        }
    }
}

void rank_features(const Grid& MSFlexGrid4, const Grid& MSFlexGrid11, const RaceWorkingSet& set,
                   RaceOutcome& outcome) {
    const RowFacts facts = row_facts(set);
    for (int f = 0; f < kGridFeatureCount; ++f) {
        outcome.features[std::size_t(f)] = rank_column(MSFlexGrid4, kFirstFeatureColumn + f, facts);
    }
    outcome.features[kGridFeatureCount] = rank_column(MSFlexGrid11, 1, facts);
}

const std::array<std::string, kImpactFeatureCount>& impact_feature_names() {
    static const auto names = [] {
        Grid header(1, kFirstFeatureColumn + kGridFeatureCount);
        show_deviation_header(header);
        std::array<std::string, kImpactFeatureCount> result;
        for (int f = 0; f < kGridFeatureCount; ++f) {
            result[std::size_t(f)] = header.text(0, kFirstFeatureColumn + f);
        }
        result[kGridFeatureCount] = kTotalDeviationHeader;
        return result;
    }();
    return names;
}

}  // namespace pelko
