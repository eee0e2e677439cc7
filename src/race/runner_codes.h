#pragma once
// Code tables and figures of the per-runner loaders.

#include <string_view>

#include "common/cell_value.h"

namespace pelko {

// The trackman's mark of a mark code: " " stays " "; "0" "◎1", "1" "○2", "2" "▲3",
// "3" "△4", "4" "×5", "9" "取消" (scratched), tested by numeric value after the blank;
// any other code stays as read. The code is UTF-8, as decoded from the record.
CellValue mark_text(std::string_view mark_code);

// The training grade of a training code: the number 1 to 5, or the empty text.
CellValue training_value(std::string_view training_code);

// Top-two rate (連帯率) in percent from wins, seconds, thirds and unplaced runs: the
// number 0 when all four are 0, else (w + s) * 100 / (w + s + t + u) with mask "##0".
// The empty state when the division fails (counts that sum to 0).
CellValue top_two_rate(double wins, double seconds, double thirds, double unplaced);

}  // namespace pelko
