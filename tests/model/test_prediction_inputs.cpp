#include <gtest/gtest.h>

#include "model/prediction_inputs.h"
#include "prediction/prediction_face.h"

namespace pelko {
namespace {

// A runner as the face reads it: its row, number, mark, finish, odds and total deviation.
RunnerFigures runner(int row, const char* mark, const char* finish, const char* odds,
                     const char* total = "55.0") {
    RunnerFigures r;
    r.row = row;
    r.horse_no = read_cell(std::to_string(row));
    r.mark = read_cell(mark);
    r.finishing_position = read_cell(finish);
    r.odds = read_cell(odds);
    r.total_deviation = read_cell(total);
    r.index_cells.assign(kIndexCellCount, read_cell(""));
    for (auto& d : r.deviations) d = read_cell("");
    return r;
}

TEST(PredictionInputs, TheChoiceSetItsWinnersAndTheGroupsPresent) {
    PredictionResult result;
    result.has_result = true;
    result.runners = {runner(1, " ", "1", "3.5"), runner(2, "取消", "", ""),
                      runner(3, "◎1", "1", "2.1", ""), runner(4, " ", "", "9.9"),
                      runner(5, " ", "4", "")};
    result.runners[0].index_cells[2] = read_cell("88");
    result.runners[0].index_cells[5] = read_cell("0");  // no top-two finish: a real rate
    result.runners[0].index_cells[8] = read_cell("4");
    result.runners[0].deviations[dev_avg5] = read_cell("61.3");
    RaceWorkingSet set;
    set.jockey_code[1] = CellValue(std::string("01001"));
    set.jockey_code_key[1] = "01001";
    const ModelSource source = read_model_source(result, set, 20000108);
    // Scratched, and without a finish in a run race: left out. 1 and 3 dead-heat.
    ASSERT_EQ(source.inputs.starters.size(), 3u);
    EXPECT_EQ(source.inputs.starters[1].horse_no, 3);
    EXPECT_EQ(source.inputs.winners, (std::vector<int>{0, 1}));
    const StarterInputs& first = source.inputs.starters[0];
    EXPECT_TRUE(first.index_history && first.horse_record && first.training);
    EXPECT_EQ(first.deviations[dev_avg5], 61.3);
    EXPECT_FALSE(first.deviations[dev_avg3].has_value());
    EXPECT_EQ(first.odds, 3.5);
    EXPECT_EQ(first.total_deviation, 55.0);
    const StarterInputs& third = source.inputs.starters[1];
    EXPECT_FALSE(third.index_history || third.horse_record || third.training);
    EXPECT_FALSE(third.total_deviation.has_value());
    EXPECT_FALSE(source.inputs.starters[2].odds.has_value());
    EXPECT_EQ(source.jockey_codes, (std::vector<std::string>{"01001", "", ""}));

    // Before the race is run every runner not scratched starts, and none has won.
    result.has_result = false;
    for (auto& r : result.runners) r.finishing_position = read_cell("");
    const ModelSource coming = read_model_source(result, set, 20000108);
    EXPECT_EQ(coming.inputs.starters.size(), 4u);
    EXPECT_TRUE(coming.inputs.winners.empty());
}

}  // namespace
}  // namespace pelko
