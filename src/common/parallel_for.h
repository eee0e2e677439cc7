#pragma once
// A loop over indexes shared by a few threads: each index is taken once, by whichever
// thread is free; the results do not depend on which thread took what.

#include <functional>

namespace pelko {

// Calls task(index, worker) for index = 0..count-1 on `threads` threads (0: one per core),
// worker being 0..threads-1, the calling thread among them. A thread the system refuses to
// start leaves its share to the others. Returns when all are done; the first exception a
// task threw is then thrown again.
void parallel_for(int count, unsigned threads,
                  const std::function<void(int index, int worker)>& task);

// The threads parallel_for uses for `threads` (0: one per core) and `count` indexes.
unsigned worker_count(unsigned threads, int count);

}  // namespace pelko
