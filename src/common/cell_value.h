#pragma once
// The value type of every working-set entry and of every grid cell passed between steps.

#include <string>
#include <string_view>
#include <variant>

#include "common/numeric_value.h"

namespace pelko {

class CellValue {
public:
    CellValue() = default;
    CellValue(std::string text) : m_value(std::move(text)) {}
    CellValue(std::string_view text) : m_value(std::string(text)) {}
    CellValue(const char* text) : m_value(std::string(text)) {}
    CellValue(double number) : m_value(number) {}
    // Keeps CellValue(0) the number 0 rather than an ambiguous null text.
    CellValue(int number) : m_value(double(number)) {}

    bool is_empty_state() const { return std::holds_alternative<std::monostate>(m_value); }
    bool is_number() const { return std::holds_alternative<double>(m_value); }

    // Empty state or the empty text: every reader treats both alike.
    bool is_empty() const;

    // A number unchanged; a text through numeric_value; 0 when empty.
    double number() const {
        if (const double* number = std::get_if<double>(&m_value)) return *number;
        if (const std::string* text = std::get_if<std::string>(&m_value)) {
            return numeric_value(*text);
        }
        return 0.0;
    }

    // The value as a cell shows it: the text itself, "" when empty, a number in its
    // shortest round-trip decimal form ("12.5", "-3", "0.1").
    std::string text() const;

    // Makes the value the text `text`, reusing the buffer of a text already held.
    void assign_text(std::string_view text) {
        if (std::string* held = std::get_if<std::string>(&m_value)) {
            held->assign(text);
        } else {
            m_value.emplace<std::string>(text);
        }
    }

    // The text held, or nullptr for a number or the empty state: lets a reader look at a
    // text without copying it.
    const std::string* held_text() const { return std::get_if<std::string>(&m_value); }

    // text() == other, without building the text when one is held.
    bool text_equals(std::string_view other) const {
        const std::string* held = held_text();
        return held != nullptr ? *held == other : text() == other;
    }

    bool operator==(const CellValue&) const = default;

private:
    std::variant<std::monostate, std::string, double> m_value;
};

}  // namespace pelko
