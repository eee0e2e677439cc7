#pragma once
// The odds threshold as pelko-cli takes it (--odds-filter, --reanalyse-by-default,
// --then exclude:T): wholly a number, and above 0. The windows keep their own rule, which
// asks again for a text that is no number.

#include <string>

namespace pelko {

bool is_threshold_text(const std::string& text);

// A CLI11 check: empty when the text is a threshold, else what was expected.
std::string check_threshold_text(const std::string& text);

}  // namespace pelko
