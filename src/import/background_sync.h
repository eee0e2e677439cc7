#pragma once
// Flushes file systems to disk (syncfs) on a thread of its own while a run goes on writing,
// so that the disk writes beside the run and the final sync waits for the last files only:
// with a million small files, pages left dirty also make the kernel's reclaim of memory
// slow for the writer. The thread is started up front and waits for requests.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "common/host/fd_io.h"
#include "common/result.h"

namespace pelko {

class BackgroundSync {
public:
    using Folders = std::vector<std::pair<FileDescriptor, std::filesystem::path>>;

    // Starts the thread; without one to be had, nothing is flushed behind.
    BackgroundSync();
    // Waits for a flush under way.
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Flushes the file systems of `folders` (handles of their own) unless a flush is still
    // under way, in which case they are dropped.
    void request(Folders folders);
    // Waits for a flush under way; what every flush so far failed in.
    std::vector<Error> finish();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Folders m_pending;
    bool m_busy = false;  // a request is pending or being flushed
    bool m_stop = false;
    std::vector<Error> m_errors;
    std::thread m_thread;  // last: started once the rest is ready
};

}  // namespace pelko
