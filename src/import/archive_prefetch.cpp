/*
 * Keeps up to `ahead` archives decoding on async threads in index order and hands each to take(),
 * which waits for its future or decodes it on the spot. start_more refills the queue from the
 * constructor and after every take, and buffers given back through recycle go to later decodes.
 */
#include "import/archive_prefetch.h"

#include <system_error>

namespace pelko {

ArchivePrefetch::ArchivePrefetch(std::vector<std::filesystem::path> archives, std::size_t budget,
                                 std::size_t ahead, AfterDecode after_decode)
    : m_archives(std::move(archives)),
      m_budget(budget),
      m_ahead(ahead),
      m_after_decode(std::move(after_decode)) {
    start_more();
}

DecodedArchive ArchivePrefetch::take(std::size_t index) {
    // Archives skipped over are not waited for by anyone else.
    while (!m_under_way.empty() && m_under_way.front().first < index) m_under_way.pop_front();
    DecodedArchive decoded;
    if (!m_under_way.empty() && m_under_way.front().first == index) {
        decoded = m_under_way.front().second.get();
        m_under_way.pop_front();
    } else if (index < m_archives.size() && !m_archives[index].empty()) {
        // Reached when no decode was started for this index, for example for lack of a thread; it
        // runs on the caller's thread without a spare buffer.
        decoded = decode_lzh(m_archives[index], m_budget);
    }
    // For example, take(5) with m_next at 3 sets it to 6, so archives 3 and 4 are never started.
    if (m_next <= index) m_next = index + 1;
    start_more();
    return decoded;
}

void ArchivePrefetch::start_more() {
    while (m_under_way.size() < m_ahead && m_next < m_archives.size()) {
        if (m_archives[m_next].empty()) {
            ++m_next;
            continue;
        }
        std::vector<std::string> spare;
        if (!m_spares.empty()) {
            spare = std::move(m_spares.back());
            m_spares.pop_back();
        }
        try {
            m_under_way.emplace_back(
                m_next,
                std::async(
                    std::launch::async,
                    [this](const std::filesystem::path& archive, std::vector<std::string> spare) {
                        DecodedArchive decoded = decode_lzh(archive, m_budget, std::move(spare));
                        if (m_after_decode) m_after_decode(decoded);
                        return decoded;
                    },
                    m_archives[m_next], std::move(spare)));
        } catch (const std::system_error&) {
            return;  // no thread to be had: take() decodes it when its turn comes
        }
        ++m_next;
    }
}

}  // namespace pelko
