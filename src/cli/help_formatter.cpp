/*
 * A CLI11 formatter that word-wraps option, app and verb descriptions to a help width. help_width
 * takes that width from COLUMNS within limits, and wrap_words does the wrapping.
 */
#include "cli/help_formatter.h"

#include <cstdlib>
#include <sstream>

namespace pelko {
namespace {

// The first column (two blanks, names, value type) as CLI11 lays it out.
constexpr std::size_t kNameColumn = 30;

class WrappingFormatter : public CLI::Formatter {
public:
    explicit WrappingFormatter(std::size_t width) : m_width(width) { column_width(kNameColumn); }

    std::string make_option_desc(const CLI::Option* option) const override {
        // Descriptions get the width left beside the 30-column name column, m_width less 30.
        return wrap_words(CLI::Formatter::make_option_desc(option), m_width - kNameColumn);
    }

    // The description above the usage, wrapped as the rest (no verb requires options).
    std::string make_description(const CLI::App* app) const override {
        const std::string description = app->get_description();
        return description.empty() ? std::string() : wrap_words(description, m_width) + "\n";
    }

    std::string make_subcommand(const CLI::App* verb) const override {
        std::stringstream out;
        CLI::detail::format_help(out, verb->get_display_name(true),
                                 wrap_words(verb->get_description(), m_width - kNameColumn),
                                 kNameColumn);
        return out.str();
    }

private:
    std::size_t m_width;
};

}  // namespace

std::string wrap_words(const std::string& text, std::size_t width) {
    std::string wrapped, line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // Reading with >> collapses every run of whitespace, newlines included, into single
        // blanks; a word longer than the width stands alone on its line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return wrapped + line;
}

std::size_t help_width() {
    const char* columns = std::getenv("COLUMNS");
    if (columns == nullptr) return kHelpWidth;
    const long asked = std::strtol(columns, nullptr, 10);
    // COLUMNS can only narrow the help. Values below 60, text that strtol reads as 0, or values at
    // or above kHelpWidth all keep kHelpWidth.
    return asked >= 60 && asked < long(kHelpWidth) ? std::size_t(asked) : kHelpWidth;
}

std::shared_ptr<CLI::Formatter> wrapping_formatter(std::size_t width) {
    return std::make_shared<WrappingFormatter>(width);
}

}  // namespace pelko
