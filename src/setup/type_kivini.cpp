/*
 * Keeps the settings record as one 356-byte array. The constructor blanks the ten folder fields
 * over a zeroed record, from_bytes rebuilds it from file bytes, and folder and set_folder reach
 * each field through the offset its kiv_field value names.
 */
#include "setup/type_kivini.h"

#include <algorithm>
#include <span>

#include "common/fixed_field.h"

namespace pelko {

namespace {

constexpr std::size_t offset_of(kiv_field field) { return static_cast<std::size_t>(field); }

constexpr std::array<kiv_field, 10> kAllFields{
    kiv_field::program_folder, kiv_field::archive_folder, kiv_field::work_folder,
    kiv_field::help_folder,    kiv_field::den1_folder,    kiv_field::sei1_folder,
    kiv_field::uma_folder,     kiv_field::sei2_folder,    kiv_field::kis_folder,
    kiv_field::den2_folder,
};

}  // namespace

type_kivini::type_kivini() {
    m_bytes.fill('\0');
    for (kiv_field field : kAllFields) {
        // Each field covers 30 bytes from its offset, e.g. work_folder covers 60-89, so 90-119
        // stay zero.
        std::fill_n(m_bytes.begin() + offset_of(field), folder_width, ' ');
    }
}

type_kivini type_kivini::from_bytes(std::string_view bytes) {
    type_kivini record;
    // Blanks, not zeros, fill whatever a short input leaves; bytes beyond 356 are dropped.
    record.m_bytes.fill(' ');
    std::copy_n(bytes.begin(), std::min(bytes.size(), length), record.m_bytes.begin());
    return record;
}

std::string type_kivini::folder(kiv_field field) const {
    return std::string(trim_blanks(field_bytes(bytes(), offset_of(field), folder_width)));
}

void type_kivini::set_folder(kiv_field field, std::string_view path) {
    put_field(std::span<char>(m_bytes.data() + offset_of(field), folder_width), path);
}

}  // namespace pelko
