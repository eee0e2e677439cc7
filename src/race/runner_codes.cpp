/*
 * Turns raw codes and counts from the store records into display cells: mark codes into mark
 * texts, training codes into grades, and career counts into a top-two rate.
 */
#include "race/runner_codes.h"

#include <cmath>
#include <string>

#include "common/display_mask.h"
#include "common/numeric_value.h"
#include "store/kol_sei2.h"

namespace pelko {

CellValue mark_text(std::string_view mark_code) {
    if (mark_code == " ") return CellValue(" ");
    // Codes are compared as numbers, so codes 5 to 8 and anything else fall through to the text as
    // read.
    const double code = numeric_value(mark_code);
    if (code == 0) return CellValue("◎1");
    if (code == 1) return CellValue("○2");
    if (code == 2) return CellValue("▲3");
    if (code == 3) return CellValue("△4");
    if (code == 4) return CellValue("×5");
    if (code == 9) return CellValue("取消");
    return CellValue(mark_code);
}

CellValue training_value(std::string_view training_code) {
    std::optional<int> grade = training_grade(training_code);
    return grade ? CellValue(*grade) : CellValue("");
}

CellValue top_two_rate(double wins, double seconds, double thirds, double unplaced) {
    // No starts at all shows 0 rather than an empty cell. For example, counts 3, 2, 1, 4 give
    // (3+2)*100/10 = 50.
    if (wins == 0 && seconds == 0 && thirds == 0 && unplaced == 0) return CellValue(0);
    const double runs = wins + seconds + thirds + unplaced;
    const double rate = (wins + seconds) * 100 / runs;
    if (runs == 0 || !std::isfinite(rate)) return CellValue();
    return CellValue(format_mask(rate, "##0"_mask));
}

}  // namespace pelko
