#pragma once

#include <cstddef>

namespace engine {

// Blocks from this size up are mapped from the system on their own and go back to it when freed.
inline constexpr size_t kLargeBlockBytes = size_t{128} << 10;

// Keeps the allocator from carving large blocks (rasters, surfaces, the driver's texture storage)
// out of the heap. Left to itself, the C library raises that size to the largest block freed so
// far, up to 32 MiB: a scene's pictures then land between blocks that live on, and the pages they
// leave when the scene goes stay with the process. A no-op where the C library
// has no such tuning; calling it again changes nothing.
void KeepLargeBlocksOutOfTheHeap();

// Hands the heap's free pages back to the system: those between blocks that live on, which the
// heap cannot shrink past. For a moment when much was just freed, such as a scene change.
void ReturnFreePagesToSystem();

// The process's resident memory in kilobytes; 0 where the system does not say.
long ResidentKilobytes();

}  // namespace engine
