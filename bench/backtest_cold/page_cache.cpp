/*
 * Cold-read helpers for the benchmarks: dropping files' cached pages, reading files back on many
 * threads, and listing the files below a folder. The functions share no state.
 */
#include "page_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>

namespace pelko::bench {

namespace fs = std::filesystem;

void drop_cached_pages(const std::vector<std::string>& files) {
    // Dirty pages cannot be dropped: write them out first.
    ::sync();
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

std::size_t read_files_with(const std::vector<std::string>& files, int readers) {
    std::atomic<std::size_t> next{0}, total{0};
    auto read_some = [&] {
        std::array<char, 16384> buffer;
        std::size_t bytes = 0;
        // All readers take indexes from one atomic counter, so each file is read by exactly one
        // thread and faster readers take more files; files that cannot be opened are skipped.
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
            const int fd = ::open(files[i].c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
                bytes += std::size_t(n);
            }
            ::close(fd);
        }
        total += bytes;
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the readers, so `readers` of 1 or less reads every file on this
    // thread alone.
    for (int r = 1; r < readers; ++r) threads.emplace_back(read_some);
    read_some();
    for (std::thread& thread : threads) thread.join();
    return total;
}

std::vector<std::string> files_below(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // Errors end the walk without throwing, so a missing folder yields no files.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path().native());
    }
    return files;
}

}  // namespace pelko::bench
