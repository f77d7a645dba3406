#include "platform/Heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

#include <fstream>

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

long ResidentKilobytes() {
#if defined(__linux__)
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long pages = 0;
  if (!(statm >> size >> pages)) return 0;
  return pages * (sysconf(_SC_PAGESIZE) / 1024);
#else
  return 0;
#endif
}

}  // namespace engine
