#pragma once
// type_kivini (KIV.INI): the settings record as the setup program writes it. 356 bytes of
// code page 932 text: ten 30-byte folder fields and reserved bytes that setup zeroes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pelko {

// The folder fields, each named by its offset in the record.
enum class kiv_field : std::size_t {
    program_folder = 0,
    archive_folder = 30,
    work_folder = 60,
    help_folder = 120,
    den1_folder = 150,
    sei1_folder = 180,
    uma_folder = 210,
    sei2_folder = 240,
    kis_folder = 270,
    den2_folder = 300,
};

class type_kivini {
public:
    static constexpr std::size_t length = 356;
    static constexpr std::size_t folder_width = 30;

    // Folder fields blank, reserved bytes (90-119 and 330-355) zero.
    type_kivini();

    // A record read from the settings file; a short one is padded with blanks.
    static type_kivini from_bytes(std::string_view bytes);

    // The folder (code page 932) without its padding blanks.
    std::string folder(kiv_field field) const;

    // Left-justified, blank-padded, cut at 30 bytes but never inside a double-byte character.
    void set_folder(kiv_field field, std::string_view path);

    std::string_view bytes() const { return {m_bytes.data(), m_bytes.size()}; }

private:
    std::array<char, length> m_bytes;
};

}  // namespace pelko
