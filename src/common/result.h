#pragma once
// The value of an operation that can fail across a layer boundary, or the Error that says
// what failed and where. Result<void> is the same for an operation that gives no value.
//
//     Result<std::string> bytes = read_file(path);
//     if (!bytes) return bytes.error();  // passed up unchanged; the program words it
//     use(*bytes);

#include <optional>
#include <utility>
#include <variant>

#include "common/error.h"

namespace pelko {

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    T value_or(T fallback) const& { return ok() ? value() : std::move(fallback); }

    // Equal to a value when it holds one equal to it, as std::optional compares.
    friend bool operator==(const Result& result, const T& other) {
        return result.ok() && result.value() == other;
    }

    // Only when !ok().
    const Error& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, Error> m_state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when !ok().
    const Error& error() const { return *m_error; }

    // Equal when both succeeded, or both failed with equal errors.
    bool operator==(const Result&) const = default;

private:
    std::optional<Error> m_error;
};

}  // namespace pelko
