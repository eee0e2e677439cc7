#include "import/archive_prefetch.h"

#include <system_error>

namespace pelko {

ArchivePrefetch::ArchivePrefetch(std::vector<std::filesystem::path> archives, std::size_t budget)
    : m_archives(std::move(archives)), m_budget(budget) {
    start_from(0);
}

DecodedArchive ArchivePrefetch::take(std::size_t index) {
    DecodedArchive decoded;
    if (m_next.valid() && m_next_index == index) {
        decoded = m_next.get();
    } else if (index < m_archives.size() && !m_archives[index].empty()) {
        decoded = decode_lzh(m_archives[index], m_budget, std::move(m_spare));
    }
    start_from(index + 1);
    return decoded;
}

void ArchivePrefetch::start_from(std::size_t index) {
    m_next = {};
    for (std::size_t i = index; i < m_archives.size(); ++i) {
        if (m_archives[i].empty()) continue;
        m_next_index = i;
        try {
            m_next = std::async(std::launch::async, decode_lzh, m_archives[i], m_budget,
                                std::move(m_spare));
        } catch (const std::system_error&) {
            // No thread to be had: take() decodes it when its turn comes.
        }
        return;
    }
}

}  // namespace pelko
