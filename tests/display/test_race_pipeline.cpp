// A race from the store through the first half of the prediction run: loading, the input
// grids, the features, the standardisation and the grids the component analysis reads.

#include <gtest/gtest.h>

#include <string>

#include "analysis/feature_statistics.h"
#include "common/numeric_value.h"
#include "display/analysis_target_grid.h"
#include "display/deviation_grid.h"
#include "display/feature_index_grid.h"
#include "display/input_index_grid.h"
#include "display/record_grids.h"
#include "race/feature_derivation.h"
#include "race/race_card_loader.h"
#include "race/race_result_loader.h"
#include "race/runner_loaders.h"
#include "race/runner_tables.h"
#include "store/kol_den2.h"
#include "store/kol_kis.h"
#include "store/kol_sei2.h"
#include "store/kol_uma.h"
#include "support/store_fixture.h"

namespace pelko {
namespace {

std::string digits(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(std::size_t(width) - text.size(), '0') + text;
}

class RacePipeline : public test::StoreFixture, public testing::WithParamInterface<int> {
protected:
    // Stores a race of n runners, each with every file, runner k with its own figures.
    void store_race(int n) {
        KolDen1 card = test::race_card({});
        for (int k = 1; k <= n; ++k) {
            const KolDen1::SlotFields slot = KolDen1::slot_fields(k);
            const std::string id = "10000" + digits(k, 2);
            card.put(slot.bracket_no, std::to_string((k + 1) / 2));
            card.put(slot.horse_no, digits(k, 2));
            card.put(slot.horse_id, id);
            const std::string file = "2000\\20000105\\" + id + ".dat";
            KolSei2 result;
            result.put(KolSei2::kWinOdds, digits(15 * k + 3, 5));
            result.put(KolSei2::kTrainingCode, std::to_string(k % 5 + 1));
            put(Folder::sei2_folder, file, result.bytes());
            KolDen2 entry;
            entry.put(KolDen2::kJockeyCode, digits(k, 5));
            put(Folder::den2_folder, file, entry.bytes());
            KolKis jockey;
            jockey.put(KolKis::kWins, digits(k, 5));
            jockey.put(KolKis::kUnplaced, "00020");
            put(Folder::kis_folder, digits(k, 5) + ".dat", jockey.bytes());
            KolUma horse;
            horse.put(KolUma::kHorseName, "HORSE" + std::to_string(k));
            horse.put(KolUma::kWins, digits(k % 3, 3));
            horse.put(KolUma::kUnplaced, "004");
            for (int race = 1; race <= 5; ++race) {
                horse.put(KolUma::race_index_field(race), digits(60 + (k * 7 + race * 3) % 40, 3));
            }
            put(Folder::uma_folder, file, horse.bytes());
        }
        put(Folder::den1_folder, "2000\\200001050511.dat", card.bytes());
    }

    void run() {
        load_race_card(set, "200001050511.dat", settings, host);
        init_runner_table(set);
        clear_runner_tables(set);
        load_race_result(set, settings, host);
        load_runners(set, settings, host);
        show_input_index_header(MSFlexGrid3);
        show_input_index_grid(set, MSFlexGrid3);
        show_jockey_record_header(MSFlexGrid2);
        show_jockey_record_grid(set, MSFlexGrid2);
        show_horse_record_header(MSFlexGrid12);
        show_horse_record_grid(set, MSFlexGrid12);
        derive_features(set, MSFlexGrid3);
        show_feature_index_header(MSFlexGrid1);
        show_feature_index_grid(set, MSFlexGrid1);
        analyse_features(set, MSFlexGrid1, MSFlexGrid3, stats);
        show_deviation_header(MSFlexGrid4);
        show_deviation_grid(set, stats, MSFlexGrid4);
        show_analysis_target_header(MSFlexGrid4, MSFlexGrid6);
        show_analysis_target_grid(set, MSFlexGrid4, MSFlexGrid6);
    }

    RaceWorkingSet set;
    FeatureStatistics stats;
    Grid MSFlexGrid1{19, 8}, MSFlexGrid2{19, 7}, MSFlexGrid3{19, 12}, MSFlexGrid4{19, 12};
    Grid MSFlexGrid6{19, 10}, MSFlexGrid12{19, 7};
};

TEST_P(RacePipeline, EveryCellFollowsTheRules) {
    const int n = GetParam();
    store_race(n);
    run();

    for (int r = 1; r <= 18; ++r) {
        const bool runner = r <= n;
        EXPECT_EQ(MSFlexGrid3.text(r, 0), runner ? std::to_string(r) : "") << r;
        const std::string name = runner ? "HORSE" + std::to_string(r) : "";
        EXPECT_EQ(MSFlexGrid12.text(r, 1),
                  runner ? name + std::string(30 - name.size(), ' ') : "       ");
        for (int c = 1; c <= 9; ++c) {
            const std::string& t = MSFlexGrid6.text(r, c);
            if (!runner) {
                EXPECT_EQ(t, "") << r << "," << c;
                continue;
            }
            // Every runner has every value: a deviation value within the bounds that 18
            // values allow, or the centre where the field has no spread.
            EXPECT_TRUE(is_number_text(t)) << r << "," << c << " " << t;
            EXPECT_GE(numeric_value(t), 8.8);
            EXPECT_LE(numeric_value(t), 91.2);
            // One or two runners: no spread, or one standard deviation either side. The
            // odds of a lone runner keep the spread a 32-bit mean leaves.
            if (n == 1 && c != 8) {
                EXPECT_EQ(t, "50.0") << c;
            }
            if (n <= 2) {
                EXPECT_TRUE(t == "60.0" || t == "40.0" || t == "50.0") << t;
            }
        }
        EXPECT_TRUE(MSFlexGrid6.back(r, 9).has_value());
    }
    // The shortest odds (runner 1) stand highest among the runners.
    if (n >= 2) {
        EXPECT_GT(numeric_value(MSFlexGrid4.text(1, 10)), numeric_value(MSFlexGrid4.text(2, 10)));
    }
    // 18 runners: the odds 1.5k + 0.3 run evenly, so their mean is that of k = 9.5 and their
    // population deviation 1.5 * sqrt((18 * 18 - 1) / 12); runner k stands at
    // 50 + 10 * (9.5 - k) / sqrt(323 / 12).
    if (n == 18) {
        const char* expected[] = {"66.4", "64.5", "62.5", "60.6", "58.7", "56.7",
                                  "54.8", "52.9", "51.0", "49.0", "47.1", "45.2",
                                  "43.3", "41.3", "39.4", "37.5", "35.5", "33.6"};
        for (int r = 1; r <= 18; ++r) EXPECT_EQ(MSFlexGrid4.text(r, 10), expected[r - 1]) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, RacePipeline, testing::Values(0, 1, 2, 18));

}  // namespace
}  // namespace pelko
