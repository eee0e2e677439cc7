/*
 * Keeps replacements in a vector in the order first held, with a map from file to position for
 * find(); m_held_bytes estimates their memory for over_budget() and take() resets it.
 */
#include "import/held_rewrites.h"

#include <utility>

namespace pelko {

HeldRewrite* HeldRewrites::find(const std::string& file) {
    const auto found = m_index.find(file);
    return found == m_index.end() ? nullptr : &m_rewrites[found->second];
}

void HeldRewrites::hold(HeldRewrite rewrite) {
    m_held_bytes += rewrite.file.size() + rewrite.folder.size() + rewrite.name.size() +
                    rewrite.bytes.size() + rewrite.records.size() * sizeof(HeldRecord);
    // emplace keeps an existing entry, so holding the same file twice leaves find() on the first.
    m_index.emplace(rewrite.file, m_rewrites.size());
    m_rewrites.push_back(std::move(rewrite));
}

void HeldRewrites::replace(HeldRewrite& held, std::string_view bytes, HeldRecord record) {
    m_held_bytes = m_held_bytes - held.bytes.size() + bytes.size();
    held.bytes.assign(bytes);
    merge(held, record);
}

void HeldRewrites::merge(HeldRewrite& held, HeldRecord record) {
    m_held_bytes += sizeof(HeldRecord);
    held.records.push_back(record);
}

std::vector<HeldRewrite> HeldRewrites::take() {
    m_index.clear();
    m_held_bytes = 0;
    return std::exchange(m_rewrites, {});
}

}  // namespace pelko
