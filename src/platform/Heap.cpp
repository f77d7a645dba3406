#include "platform/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Log.h"

namespace engine {

void KeepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
  // A fixed threshold also stops the library from moving it (and the trim threshold) later.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes)) != 1)
    log::Warning("Memory: the allocator refused a fixed threshold for mapped blocks");
#endif
}

void ReturnFreePagesToSystem() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
