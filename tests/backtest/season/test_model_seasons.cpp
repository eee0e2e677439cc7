// The models on generated years whose answer is known (support/season_years.h), through the
// whole path a user's store takes: the archives imported, every race predicted, the jockeys'
// earlier rates, the walk-forward fits and their scores.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "backtest/model_evaluation_run.h"
#include "common/settings/settings_file.h"
#include "store/kol_kis.h"
#include "support/season_years.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

const test::SeasonYears& years() {
    static const test::SeasonYears made;
    return made;
}

ModelEvaluationOptions monthly(unsigned threads) {
    ModelEvaluationOptions options;
    options.refit = RefitPeriod::month;
    options.threads = threads;
    return options;
}

// With an edge the public cannot see, combined beats the market out of sample: the paired
// interval of its log-likelihood per race over the market's lies above 0.
TEST(ModelSeasons, AHiddenEdgeOnTrainingIsFoundBeyondTheMarket) {
    const ModelEvaluation e = run_model_evaluation(years().edge(), monthly(2));
    EXPECT_GE(e.periods_fitted, 8);
    EXPECT_GT(e.models[static_cast<int>(ModelKind::combined)].races, 1500);
    EXPECT_GT(e.combined_minus_market_ci.low, 0)
        << "combined - market " << e.combined_minus_market << " [" << e.combined_minus_market_ci.low
        << ", " << e.combined_minus_market_ci.high << "]";
}

// When the odds carry the same edge, the extra coefficients can only cost a little out of
// sample: combined gains nothing on the market.
TEST(ModelSeasons, AnEdgeThePublicSeesAddsNothingToTheMarket) {
    const ModelEvaluation e = run_model_evaluation(years().informed(), monthly(2));
    EXPECT_GE(e.periods_fitted, 8);
    EXPECT_LE(e.combined_minus_market_ci.high, 0.002)
        << "combined - market " << e.combined_minus_market << " [" << e.combined_minus_market_ci.low
        << ", " << e.combined_minus_market_ci.high << "]";
}

TEST(ModelSeasons, TheSameReportOnOneTwoAndFiveThreads) {
    const ModelEvaluation one = run_model_evaluation(years().edge(), monthly(1));
    for (const unsigned threads : {2u, 5u}) {
        const ModelEvaluation many = run_model_evaluation(years().edge(), monthly(threads));
        for (int k = 0; k < kModelKindCount; ++k) {
            EXPECT_EQ(std::memcmp(&one.models[k], &many.models[k], sizeof(ModelFigures)), 0)
                << threads << " threads, model " << k;
            ASSERT_EQ(one.coefficients[k].size(), many.coefficients[k].size());
            for (std::size_t f = 0; f < one.coefficients[k].size(); ++f) {
                EXPECT_EQ(one.coefficients[k][f].value, many.coefficients[k][f].value);
                // Bit for bit: a feature that is not estimable has NaN for both.
                EXPECT_EQ(std::memcmp(&one.coefficients[k][f].standard_error,
                                      &many.coefficients[k][f].standard_error, sizeof(double)),
                          0);
            }
        }
        EXPECT_EQ(std::memcmp(&one.combined_minus_market_ci, &many.combined_minus_market_ci,
                              sizeof(Interval)),
                  0);
        for (std::size_t b = 0; b < one.calibration_combined.size(); ++b) {
            EXPECT_EQ(std::memcmp(&one.calibration_combined[b], &many.calibration_combined[b],
                                  sizeof(CalibrationBin)),
                      0);
        }
        EXPECT_EQ(one.periods_fitted, many.periods_fitted);
        EXPECT_EQ(one.periods_skipped, many.periods_skipped);
    }
}

// A copy of an installation whose files are links to the original's, beside it (links do not
// cross file systems): a test changes a file by replacing it, never by writing through a link.
class LinkedCopy {
public:
    explicit LinkedCopy(const Host& original) {
        std::string pattern = (original.prefix().parent_path() / "linked-copy-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make " + pattern);
        m_folder = pattern;
        fs::copy(original.prefix(), m_folder,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    ~LinkedCopy() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    LinkedCopy(const LinkedCopy&) = delete;
    LinkedCopy& operator=(const LinkedCopy&) = delete;

    Host host() const { return Host{m_folder, "C:\\WINDOWS"}; }

private:
    fs::path m_folder;
};

fs::path store_folder(const Host& host, Folder folder) {
    return host.to_host(load_settings(host).folder(folder));
}

// The day a result file belongs to: "2000/200008050511.dat" or the day folder "2000/20000805".
int file_day(const fs::path& path) {
    const std::string name = path.stem().string();
    return name.size() >= 8 ? std::atoi(name.substr(0, 8).c_str()) : 0;
}

// A jockey record's counts: wins, seconds, thirds and unplaced, side by side.
constexpr KolField kCounts{
    KolKis::kWins.offset,
    KolKis::kUnplaced.offset + KolKis::kUnplaced.length - KolKis::kWins.offset};

// Nothing the store learns after a period moves a probability inside it: the results of every
// later day taken away, and every jockey's counts changed (the analysis reads them through its
// jockey feature; the models must not).
TEST(ModelSeasons, LaterResultsAndJockeyRecordsChangeNoEarlierProbability) {
    constexpr int kLater = 20000801;
    const Host& original = years().edge();
    const LinkedCopy changed(original);
    int removed = 0;
    for (const Folder folder : {Folder::sei1_folder, Folder::sei2_folder}) {
        for (const auto& entry :
             fs::directory_iterator(store_folder(changed.host(), folder) / "2000")) {
            if (file_day(entry.path()) >= kLater) removed += fs::remove_all(entry.path()) > 0;
        }
    }
    ASSERT_GT(removed, 100);
    // Each jockey's counts (wins to unplaced) moved to the next jockey's record.
    std::vector<fs::path> jockeys;
    for (const auto& entry :
         fs::directory_iterator(store_folder(changed.host(), Folder::kis_folder))) {
        jockeys.push_back(entry.path());
    }
    std::sort(jockeys.begin(), jockeys.end());
    std::vector<std::string> records;
    for (const fs::path& file : jockeys) {
        std::ifstream in(file, std::ios::binary);
        records.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GE(records.back().size(), kCounts.offset + kCounts.length) << file;
    }
    int replaced = 0;
    for (std::size_t j = 0; j < jockeys.size(); ++j) {
        std::string record = records[j];
        record.replace(kCounts.offset, kCounts.length, records[(j + 1) % records.size()],
                       kCounts.offset, kCounts.length);
        replaced += record != records[j];
        fs::remove(jockeys[j]);  // the copy's own file, not the original's through the link
        std::ofstream(jockeys[j], std::ios::binary) << record;
    }
    ASSERT_GT(replaced, 10);

    const auto walk = [](const Host& host) {
        return walk_forward(stored_model_races(host, std::nullopt, 2, {}),
                            {.refit = RefitPeriod::month, .threads = 2});
    };
    const WalkForward before = walk(original);
    const WalkForward after = walk(changed.host());
    int compared = 0, analysis_moved = 0;
    for (std::size_t r = 0; r < before.races.size() && before.races[r].date < kLater; ++r) {
        ASSERT_LT(r, after.races.size());
        const PredictedRace& a = before.races[r];
        const PredictedRace& b = after.races[r];
        ASSERT_EQ(a.date, b.date);
        ASSERT_EQ(a.won, b.won) << a.date;
        for (const ModelKind kind :
             {ModelKind::market, ModelKind::fundamental, ModelKind::combined}) {
            const int k = static_cast<int>(kind);
            EXPECT_EQ(a.p[k], b.p[k]) << a.date << " race " << a.race << " " << model_name(kind);
        }
        analysis_moved += a.p[static_cast<int>(ModelKind::analysis)] !=
                          b.p[static_cast<int>(ModelKind::analysis)];
        ++compared;
    }
    EXPECT_GT(compared, 600);
    // The change reached the analysis, so the models' sameness is their own doing.
    EXPECT_GT(analysis_moved, 0);
}

}  // namespace
}  // namespace pelko
