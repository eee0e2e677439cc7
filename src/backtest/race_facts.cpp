#include "backtest/race_facts.h"

#include <algorithm>
#include <cmath>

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

FeatureRanking rank_column(const Grid& grid, int column, const RaceWorkingSet& set) {
    struct Ranked {
        double value;
        int row;
    };
    std::array<Ranked, kMaxRunners> rows{};
    int count = 0;
    for (int r = 1; r <= kMaxRunners; ++r) {
        const std::string& text = grid.text(r, column);
        if (set.is_runner_row(r) && is_number_text(text)) rows[count++] = {numeric_value(text), r};
    }
    // Rows are taken in order, so a stable sort puts the lower of a tie first.
    std::stable_sort(rows.begin(), rows.begin() + count,
                     [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
    FeatureRanking ranking;
    ranking.ranked = count;
    for (int i = 0; i < count; ++i) {
        const int finish = whole(set.result_rank[rows[std::size_t(i)].row]);
        ranking.ranked_winners += finish == 1;
        if (i < kImpactRanks) ranking.finish[std::size_t(i)] = finish;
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
    for (int f = 0; f < kGridFeatureCount; ++f) {
        outcome.features[std::size_t(f)] = rank_column(MSFlexGrid4, kFirstFeatureColumn + f, set);
    }
    outcome.features[kGridFeatureCount] = rank_column(MSFlexGrid11, 1, set);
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
