#pragma once
// The help of pelko-cli and of each verb, wrapped to fit 80 columns: a terminal's default
// width, and the man page's, which is made from it.

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace pelko {

inline constexpr std::size_t kHelpWidth = 80;

// The width the help is wrapped to: 80 columns, or fewer when COLUMNS asks for them (at
// least 60), as the manual page does for its indented command sections.
std::size_t help_width();

// `text` broken at blanks into lines of at most `width` columns (a longer word stands
// alone), joined by "\n".
std::string wrap_words(const std::string& text, std::size_t width);

// A formatter whose option and verb descriptions wrap within `width` columns.
std::shared_ptr<CLI::Formatter> wrapping_formatter(std::size_t width);

}  // namespace pelko
