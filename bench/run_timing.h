#pragma once
// Timing one part of a benchmark's iteration: wall time, and processor time of the whole
// process, every thread, which holds better on a machine shared with other work.

#include <time.h>

#include <chrono>

namespace pelko::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double process_cpu_s() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace pelko::bench
