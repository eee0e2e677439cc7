#include "hand_made_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "common/fixed_field.h"
#include "common/host/folders.h"
#include "common/host/record_file.h"
#include "common/settings/settings_file.h"
#include "import/kol_den1.h"
#include "import/kol_sei1.h"
#include "import/kol_sei2.h"
#include "import/store_name.h"
#include "prediction/kensyou.h"

namespace pelko::test {
namespace {

namespace fs = std::filesystem;

// A result record's payouts, written over a stored race result.
struct Payouts {
    struct Single {
        int horse;
        int yen;
    };
    struct Pair {
        int first;
        int second;
        int yen;
    };
    std::vector<Single> win, place;
    std::vector<Pair> bracket, quinella, wide;
};

struct HandMadeRace {
    std::string race_file;
    Payouts payouts;
    std::map<int, int> finish;  // horse number -> finishing position
};

std::string digits(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width - text.size(), '0') + text;
}

fs::path result_file(const Host& host, const std::string& race_file) {
    return host.to_host(load_settings(host).sei1_folder() + "2000\\" + race_file);
}

void write_payouts(const Host& host, const std::string& race_file, const Payouts& payouts) {
    const fs::path file = result_file(host, race_file);
    std::string record = read_record(file, KolSei1::kLength, 1).value();
    record.replace(381, 558 + 1 - 381, 558 + 1 - 381, '0');
    auto put = [&](std::size_t offset, const std::string& text) {
        record.replace(offset, text.size(), text);
    };
    for (std::size_t n = 0; n < payouts.win.size(); ++n) {
        put(381 + 8 * n, digits(payouts.win[n].horse, 2) + digits(payouts.win[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.place.size(); ++n) {
        put(405 + 8 * n, digits(payouts.place[n].horse, 2) + digits(payouts.place[n].yen, 6));
    }
    for (std::size_t n = 0; n < payouts.bracket.size(); ++n) {
        const auto& p = payouts.bracket[n];
        put(445 + 10 * n, digits(p.first, 1) + digits(p.second, 1) + digits(p.yen, 6) + "01");
    }
    for (std::size_t n = 0; n < payouts.quinella.size(); ++n) {
        const auto& p = payouts.quinella[n];
        put(475 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    for (std::size_t n = 0; n < payouts.wide.size(); ++n) {
        const auto& p = payouts.wide[n];
        put(517 + 14 * n, digits(p.first, 2) + digits(p.second, 2) + digits(p.yen, 7) + "001");
    }
    ASSERT_EQ(write_record(file, KolSei1::kLength, 1, record), "");
}

// What the window shows for a race with three points: the runner of analysis rank 1, the
// favourite, the quinella/wide column and the bracket column of the bet list.
struct WindowPicks {
    int rank_one = 0;
    int favourite = 0;
    std::vector<std::string> pairs, brackets;
    bool operator==(const WindowPicks&) const = default;
};

void predict(Kensyou& model, const std::string& race_file) {
    model.load();
    model.confirm_year();
    const auto& files = model.File1.items;
    model.select_race(int(std::find(files.begin(), files.end(), race_file) - files.begin()));
    model.grids.points.Label12 = "3";
    model.predict();
}

WindowPicks window_picks(const Host& host, const std::string& race_file) {
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    predict(model, race_file);
    WindowPicks picks;
    const auto& set = model.working_set();
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (model.analysis_tables().pc_total_rank[r] == 1)
            picks.rank_one = int(set.horse_no[r].number());
        if (set.popularity[r].number() == 1) picks.favourite = int(set.horse_no[r].number());
    }
    for (int r = 1; r <= 3; ++r) {
        if (!model.grids.MSFlexGrid22.text(r, 0).empty())
            picks.pairs.push_back(model.grids.MSFlexGrid22.text(r, 0));
        if (!model.grids.MSFlexGrid22.text(r, 1).empty())
            picks.brackets.push_back(model.grids.MSFlexGrid22.text(r, 1));
    }
    return picks;
}

// Writes the finishing position of every runner into its runner-result file: the named
// horses as given, the others 4th onwards in row order.
void write_finish(const Host& host, const std::string& race_file,
                  const std::map<int, int>& finish) {
    AppState app{host, {}, "2000"};
    Kensyou model(app);
    predict(model, race_file);
    const auto& set = model.working_set();
    const auto card = [&](KolField f) { return field_bytes(set.race_card, f.offset, f.length); };
    int next_position = 4;
    for (int r = 1; r <= kMaxRunners; ++r) {
        if (!set.is_runner_row(r)) continue;
        const auto named = finish.find(int(set.horse_no[r].number()));
        const int position = named != finish.end() ? named->second : next_position++;
        const StoreName name =
            runner_file_name(card(KolDen1::kYear), card(KolDen1::kRaceDate), set.horse_id_key[r]);
        ASSERT_TRUE(name.ok()) << name.error;
        const fs::path file = host.to_host(app.settings.sei2_folder() + name.file);
        std::string record = read_record(file, KolSei2::kLength, 1).value();
        record.replace(KolSei2::kFinishingPosition.offset, 2, digits(position, 2));
        ASSERT_EQ(write_record(file, KolSei2::kLength, 1, record), "");
    }
}

}  // namespace

void write_hand_made_day(const Host& host, HandMadeDay& day) {
    const std::vector<HandMadeRace> races{
        // Popularity 2 is horse 15.
        {"200001080001.dat",
         {{{15, 380}},
          {{15, 150}, {2, 120}, {7, 300}},
          {{2, 8, 640}},
          {{2, 15, 900}},
          {{2, 15, 310}, {7, 15, 500}, {2, 7, 700}}},
         {{15, 1}, {2, 2}, {7, 3}}},
        // A dead heat: the rank-one horse 5 is paid by the second win slot. Popularity 2
        // is horse 4.
        {"200001080002.dat",
         {{{11, 1000}, {5, 450}},
          {{5, 160}, {11, 200}, {4, 170}},
          {{3, 6, 1200}},
          {{5, 11, 1500}},
          {{4, 5, 250}, {5, 11, 400}, {4, 11, 600}}},
         {{11, 1}, {5, 1}, {4, 3}}},
        // Nothing the method bought pays. Popularity 2 is horse 10.
        {"200001080003.dat",
         {{{1, 500}},
          {{1, 200}, {7, 110}, {10, 130}},
          {{1, 6, 900}},
          {{1, 7, 1000}},
          {{1, 7, 300}, {1, 10, 400}, {7, 10, 150}}},
         {{1, 1}, {7, 2}, {10, 3}}},
        // The other venue: nothing the method bought pays, the favourite only places.
        // Popularity 2 is horse 9.
        {"200001080504.dat",
         {{{16, 1500}},
          {{16, 400}, {2, 600}, {15, 150}},
          {{1, 8, 3000}},
          {{2, 16, 9000}},
          {{2, 16, 2500}, {15, 16, 700}, {2, 15, 1800}}},
         {{16, 1}, {2, 2}, {15, 3}}},
    };
    // The window's picks these payouts were placed against.
    ASSERT_EQ(window_picks(host, races[0].race_file),
              (WindowPicks{15, 2, {"7-15", "2-15", "10-15"}, {"4-8", "2-8", "6-8"}}));
    ASSERT_EQ(window_picks(host, races[1].race_file),
              (WindowPicks{5, 5, {"5-11", "5-16", "4-5"}, {"3-6", "3-8", "2-3"}}));
    ASSERT_EQ(window_picks(host, races[2].race_file),
              (WindowPicks{12, 7, {"7-12", "9-12", "10-12"}, {"6-8", "7-8"}}));
    ASSERT_EQ(window_picks(host, races[3].race_file),
              (WindowPicks{7, 15, {"9-14", "14-15", "9-15"}, {"5-7", "7-7"}}));
    day = {};
    for (const HandMadeRace& race : races) {
        write_payouts(host, race.race_file, race.payouts);
        write_finish(host, race.race_file, race.finish);
        day.races.push_back(race.race_file);
    }
    for (const auto& name : list_files(result_file(host, races[0].race_file).parent_path())) {
        if (!name.starts_with("20000108") ||
            std::find(day.races.begin(), day.races.end(), name) != day.races.end()) {
            continue;
        }
        const fs::path file = result_file(host, name);
        if (day.without_result++ == 0) {
            fs::remove(file);
        } else {
            fs::resize_file(file, 0);
        }
    }
}

}  // namespace pelko::test
