#pragma once
// Options whose value is one of a few names (--format text|json|csv): the help shows the
// names, a name matches without regard to case, and nothing else is accepted, a number
// included.

#include <CLI/CLI.hpp>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

template <typename T>
using Choices = std::vector<std::pair<std::string, T>>;

namespace detail {

inline bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace detail

// The names joined by "|", as the help and the error show them.
template <typename T>
std::string choice_names(const Choices<T>& choices) {
    std::string names;
    for (const auto& choice : choices) names += (names.empty() ? "" : "|") + choice.first;
    return names;
}

// Adds `name` to the command; `target` (which must outlive the command) gets the value of
// the name given.
template <typename T>
CLI::Option* add_choice_option(CLI::App& command, const std::string& name, T& target,
                               Choices<T> choices, const std::string& description) {
    const std::string names = choice_names(choices);
    auto check = [choices, names](std::string& text) -> std::string {
        for (const auto& choice : choices) {
            if (detail::same_name(choice.first, text)) return {};
        }
        return "expected " + names + ", got " + text;
    };
    auto assign = [&target, choices](const std::string& text) {
        for (const auto& choice : choices) {
            if (detail::same_name(choice.first, text)) target = choice.second;
        }
    };
    return command.add_option_function<std::string>(name, assign, description)
        ->type_name(names)
        ->check(CLI::Validator(check, ""));
}

}  // namespace pelko
