#include "gui/free_memory.h"

#include <cstdlib>  // names the C library: __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelko {

void hand_back_large_blocks() {
#if defined(__GLIBC__)
    // Setting the bound fixes it, and the trim threshold with it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace pelko
