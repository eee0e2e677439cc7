#pragma once
// A prediction grid of runners with bracket numbers and scores, and the grids the bet
// selection writes, at their designed sizes.

#include <string>
#include <vector>

#include "bets/bet_list.h"
#include "bets/pair_scores.h"
#include "common/grid.h"

namespace pelko::testing {

struct Runner {
    std::string bracket;    // column 1
    std::string analysis;   // column 4, analysis deviation value
    std::string odds = "";  // column 6, odds deviation value
};

struct BetGrids {
    Grid MSFlexGrid15{19, 9};
    Grid MSFlexGrid22{19, 2, 1, 0};
    Grid MSFlexGrid14{4, 3, 1, 0};
    Grid MSFlexGrid16{4, 3, 1, 0};
    Grid MSFlexGrid18{4, 3, 1, 0};
    RaceWorkingSet set;
    BetTables tables;

    // Runner r + 1 gets horse number r + 1; an empty bracket leaves the row without runner.
    explicit BetGrids(const std::vector<Runner>& runners) {
        for (std::size_t r = 0; r < runners.size(); ++r) {
            const int row = int(r) + 1;
            if (runners[r].bracket.empty()) continue;
            set.horse_no[row] = CellValue(std::to_string(row));
            MSFlexGrid15.set_text(row, 0, std::to_string(row));
            MSFlexGrid15.set_text(row, 1, runners[r].bracket);
            MSFlexGrid15.set_text(row, 4, runners[r].analysis);
            MSFlexGrid15.set_text(row, 6, runners[r].odds);
        }
    }

    void run(std::string_view Label12 = "18") {
        score_pairs(MSFlexGrid15, set, tables);
        rank_pairs(set, tables);
        select_bets(MSFlexGrid22, MSFlexGrid14, MSFlexGrid16, MSFlexGrid18, MSFlexGrid15, set,
                    Label12, tables);
    }

    std::vector<std::string> list(int col, int rows) const {
        std::vector<std::string> texts;
        for (int r = 1; r <= rows; ++r) texts.push_back(MSFlexGrid22.text(r, col));
        return texts;
    }
};

}  // namespace pelko::testing
