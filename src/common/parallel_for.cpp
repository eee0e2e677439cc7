/*
 * Runs task for indexes 0..count-1 on several threads that draw indexes from one shared atomic
 * counter, with the calling thread working as worker 0. A single worker runs the loop inline. The
 * first exception stops the handing out of indexes and is rethrown once every started thread has
 * been joined.
 */
#include "common/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pelko {

unsigned worker_count(unsigned threads, int count) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Never more workers than indexes: count 3 with 8 threads gives 3 workers, and count 0 gives
    // 1.
    return std::max(1u, std::min(threads, static_cast<unsigned>(std::max(count, 1))));
}

void parallel_for(int count, unsigned threads, const std::function<void(int, int)>& task) {
    const unsigned workers = worker_count(threads, count);
    if (workers == 1) {
        for (int i = 0; i < count; ++i) task(i, 0);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    auto work = [&](int worker) {
        try {
            for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
                task(i, worker);
        } catch (...) {
            const std::lock_guard lock(failure_mutex);
            if (!failure) failure = std::current_exception();
            // Raising next to count ends every worker's loop at its next fetch.
            next.store(count);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    try {
        for (unsigned w = 1; w < workers; ++w) pool.emplace_back(work, int(w));
    } catch (const std::system_error&) {
        // The threads that started and this one share the loop; the results are the same.
    }
    work(0);
    for (auto& thread : pool) thread.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace pelko
