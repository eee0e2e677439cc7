#pragma once
// The results and payouts of a race that has been run: the finishing order (MSFlexGrid13)
// and the win, place, bracket quinella, quinella and wide payouts. The paying win and
// place horses take the rank colour the prediction gave them in MSFlexGrid15.

#include "common/grid.h"
#include "race/race_working_set.h"

namespace pelko {

// 結果順位, finishing position: horse numbers and positions of rows 1..18, 1-3 coloured.
void show_finish_header(Grid& MSFlexGrid13);
void show_finish_grid(Grid& MSFlexGrid13, const RaceWorkingSet& set);

// 馬連, quinella; ワイド, wide; 枠連, bracket quinella: combination, payout and popularity
// of each result. Only texts are written: the hit colours of the bet list stay.
void show_quinella_header(Grid& MSFlexGrid14);
void show_quinella_payouts(Grid& MSFlexGrid14, const RaceResults& results);
void show_wide_header(Grid& MSFlexGrid16);
void show_wide_payouts(Grid& MSFlexGrid16, const RaceResults& results);
void show_bracket_header(Grid& MSFlexGrid18);
void show_bracket_payouts(Grid& MSFlexGrid18, const RaceResults& results);

// 複勝, place, and 単勝, win: horse numbers and payouts, each horse marked with the
// background of column 3 of its row of MSFlexGrid15 when that is a rank 1-4 colour.
void show_place_header(Grid& MSFlexGrid20);
void show_place_payouts(Grid& MSFlexGrid20, const RaceResults& results, const Grid& MSFlexGrid15);
void show_win_header(Grid& MSFlexGrid21);
void show_win_payouts(Grid& MSFlexGrid21, const RaceResults& results, const Grid& MSFlexGrid15);

}  // namespace pelko
