#pragma once
// The prediction as programs read it: per runner every figure of the window's grids as its
// text, its number and its state, the race's facts, the bet list and the payouts. Read by
// read_prediction (prediction_face.h) after the last action; the grids stay what the
// runs read, this is only their typed reading.

#include <array>
#include <string>
#include <vector>

namespace pelko {

enum class CellState {
    value,     // a text other than "*"
    empty,     // the empty text
    excluded,  // "*": the odds filter excluded the runner
};

struct CellReading {
    std::string text;  // as the grid shows it
    double value = 0;  // its numeric value: 0 for the empty text, "*" and a name
    CellState state = CellState::empty;
    bool is_number = false;  // the whole text is one number (blanks around it allowed)
};

// The index grid's columns 3 to 11 (MSFlexGrid3), in order.
inline constexpr int kIndexCellCount = 9;
// The computed features (MSFlexGrid1 columns 3 to 7) and the deviation values (MSFlexGrid4
// columns 3 to 11), in order.
inline constexpr int kFeatureCount = 5;
inline constexpr int kDeviationCount = 9;

struct RunnerFigures {
    int row = 0;  // runner row 1..18 of the grids
    CellReading horse_no, bracket, name, mark;
    // 5走前, 4走前, 3走前, 2走前, 前走, 馬連帯率, 騎手連帯率, オッズ, 調教: the inputs as
    // the user left them.
    std::vector<CellReading> index_cells;
    // ５走平均, ３走平均, １走前, ５走最高, ３走最高.
    std::array<CellReading, kFeatureCount> features;
    // The deviation values of ５走平均 to 調教 (MSFlexGrid4 columns 3 to 11, in order).
    std::array<CellReading, kDeviationCount> deviations;
    CellReading component_total;  // 主成分合計 (MSFlexGrid10)
    CellReading total_deviation;  // 合計偏差値 (MSFlexGrid11 column 1)
    // The rank of 主成分合計 as the analysis ranked it (the rank colours of MSFlexGrid10
    // and MSFlexGrid15 show ranks 1 to 4; no grid holds it as text); empty for rank 0.
    CellReading analysis_rank;
    // The index grid's odds: loaded from the runner's result, typed, or the odds filter's "*".
    CellReading odds;
    CellReading popularity;
    CellReading finishing_position;  // 結果順位, as stored (a number, or a word such as 取消)

    // Marked by the odds filter: its odds cell holds "*", which the next re-analysis
    // carries into the features.
    bool excluded() const { return odds.state == CellState::excluded; }
};

// The race as its file name and the window's race header give it.
struct RaceFacts {
    std::string race_file;   // 200001050511.dat, the chosen file
    int date = 0;            // YYYYMMDD from the file name, 0 when it is no race file name
    std::string venue_code;  // "05", from the file name
    std::string venue;       // its racecourse as the race list names it
    int race_number = 0;
    std::string name;       // the race name, trailing blanks dropped
    std::string date_text;  // "2000年1月5日(水 )" (Label3)
    std::string title;      // "1回京都5日11Ｒ" (Label4)
    std::string race_name;  // the race name as the header shows it (Label5)
    std::string post_time;  // "発走時間1525" (Label9)
    std::string points;     // the combinations listed (Label12)
};

// One row of the bet list, in order: the pair bought as quinella and wide, and as bracket
// quinella; either may be empty.
struct BetRow {
    std::string quinella_wide;
    std::string bracket;
};

// One result slot as the result grids show it; empty slots are left out.
struct PayoutRow {
    std::string pick;        // the horse number, or the combination "3-7"
    std::string payout;      // yen as shown
    std::string popularity;  // of the combination; empty for win and place
};

struct RacePayouts {
    std::vector<PayoutRow> win, place, bracket_quinella, quinella, wide;
};

struct PredictionResult {
    RaceFacts race;
    std::vector<RunnerFigures> runners;  // the runner rows in row order
    std::vector<BetRow> bets;            // rows 1.. of the bet list up to its last filled row
    RacePayouts payouts;
    // True when the race has been run: a finishing position or a payout is shown.
    bool has_result = false;
};

}  // namespace pelko
