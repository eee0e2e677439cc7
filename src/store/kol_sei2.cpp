#include "store/kol_sei2.h"

#include "common/fixed_field.h"
#include "common/numeric_value.h"

namespace pelko {

std::optional<int> training_grade(std::string_view training_code) {
    // A blank code has no grade; numeric_value would read it as 0.
    if (trim_blanks(training_code).empty()) return std::nullopt;
    const double code = numeric_value(training_code);
    if (code == 1) return 5;
    if (code == 4) return 4;
    if (code == 2) return 3;
    if (code == 5) return 2;
    if (code == 3) return 1;
    return std::nullopt;
}

}  // namespace pelko
