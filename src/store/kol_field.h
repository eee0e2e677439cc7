#pragma once
// Position of a fixed-width field inside a KOL record, and width sums for checking a
// record layout against its field table at compile time.

#include <cstddef>
#include <initializer_list>

namespace pelko {

struct KolField {
    std::size_t offset = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return offset + length; }
};

// Sum of the widths of consecutive fields (the fields nothing interprets are listed by
// their widths only).
constexpr std::size_t widths(std::initializer_list<std::size_t> field_widths) {
    std::size_t sum = 0;
    for (std::size_t w : field_widths) sum += w;
    return sum;
}

}  // namespace pelko
