/*
 * Accepts a threshold only when is_number_text takes the whole text and its value is finite and
 * above 0, so "0" and negatives fail.
 */
#include "cli/threshold_check.h"

#include <cmath>

#include "common/numeric_value.h"

namespace pelko {

bool is_threshold_text(const std::string& text) {
    if (!is_number_text(text)) return false;
    const double value = numeric_value(text);
    return std::isfinite(value) && value > 0;
}

std::string check_threshold_text(const std::string& text) {
    return is_threshold_text(text) ? std::string()
                                   : "expected an odds threshold, a number above 0, got " + text;
}

}  // namespace pelko
