#pragma once
// The odds file: odds, and training grades, typed for a coming race whose data holds none.
// UTF-8 text, the header `horse_no,odds` or `horse_no,odds,training`, then a line per runner:
//
//     horse_no,odds,training
//     1,26.7,3
//     2,2.9,
//
// Odds from 1.0 to 9999.9 with at most one decimal; a training grade from 1 to 5, an empty
// one leaving the runner's cell as it is. Empty lines are skipped. The whole file is checked
// before a cell is written, so a refused file changes nothing.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/grid.h"
#include "common/result.h"

namespace pelko {

struct OddsLine {
    int line = 0;  // its line in the file (1: the header)
    int horse_no = 0;
    std::string odds;      // as the grid writes odds: "26.7", "3.0"
    std::string training;  // "1" to "5", or empty: the cell stays as it is
};

struct OddsSheet {
    std::string path;  // names the file in a refusal
    std::vector<OddsLine> lines;
};

// `path` only names the file in an error. A refusal names the line (Error::row) and the
// text concerned (Error::value).
Result<OddsSheet> parse_odds_file(std::string_view text, const std::string& path);

Result<OddsSheet> read_odds_file(const std::filesystem::path& file);

// Writes each line's odds and training into columns 10 and 11 of the runner row of its
// horse number in MSFlexGrid3. odds_file_unknown_horse, with nothing written, when a horse
// number has no runner row.
Result<void> write_odds(Grid& MSFlexGrid3, const OddsSheet& sheet);

}  // namespace pelko
