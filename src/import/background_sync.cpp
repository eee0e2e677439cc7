/*
 * One worker thread sleeps on m_changed until request() sets m_busy with folders, then runs syncfs
 * on each and appends the failures to m_errors. finish() waits for m_busy to clear and hands the
 * errors over; the destructor sets m_stop and joins.
 */
#include "import/background_sync.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pelko {

BackgroundSync::BackgroundSync() {
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // request() then drops every request, and the final sync does it all.
    }
}

BackgroundSync::~BackgroundSync() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void BackgroundSync::request(Folders folders) {
    if (!m_thread.joinable() || folders.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        // While busy, a new request is dropped rather than queued, so at most one set of folders
        // is pending or being flushed.
        if (m_busy) return;
        m_busy = true;
        m_pending = std::move(folders);
    }
    m_changed.notify_all();
}

std::vector<Error> BackgroundSync::finish() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_busy; });
    return std::exchange(m_errors, {});
}

void BackgroundSync::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stop || m_busy; });
        if (!m_busy) return;  // stopped with nothing to flush
        const Folders folders = std::move(m_pending);
        m_pending.clear();
        // Unlocked during syncfs so that request() and finish() are not held up by the disk.
        lock.unlock();
        std::vector<Error> errors;
        for (const auto& [fd, path] : folders) {
            if (::syncfs(fd.get()) != 0) {
                errors.push_back(os_error(ErrorCode::cannot_sync, path.string(), errno));
            }
        }
        lock.lock();
        for (Error& error : errors) m_errors.push_back(std::move(error));
        m_busy = false;
        m_changed.notify_all();
    }
}

}  // namespace pelko
