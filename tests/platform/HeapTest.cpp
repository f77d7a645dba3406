#include "platform/Heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kGlibcAllocator = true;
size_t MappedBytes() {
  return mallinfo2().hblkhd;
}
#else
constexpr bool kGlibcAllocator = false;
size_t MappedBytes() {
  return 0;
}
#endif

// Through pointers the compiler cannot see through, so no allocation is optimised away.
void* (*volatile allocate)(size_t) = std::malloc;
void (*volatile release)(void*) = std::free;

// The fault was a scene's second set of pictures: once a large block had gone back, the library
// took the next ones of its size from the heap, whose pages then stayed with the process.
TEST(Heap, LargeBlocksStayMappedAfterOneOfTheirSizeWasFreed) {
  if (!kGlibcAllocator) GTEST_SKIP() << "the C library's own allocator only";
  engine::KeepLargeBlocksOutOfTheHeap();
  constexpr size_t kSize = size_t{3} << 20;
  void* first = allocate(kSize);
  std::memset(first, 1, kSize);
  release(first);
  size_t before = MappedBytes();
  void* second = allocate(kSize);
  std::memset(second, 2, kSize);
  EXPECT_GE(MappedBytes(), before + kSize);
  release(second);
  EXPECT_LT(MappedBytes(), before + kSize);  // and back to the system when freed
}

// A scene's small blocks freed beneath one that lives on: the heap cannot shrink past it, so its
// pages stay until they are handed back.
TEST(Heap, FreePagesBeneathALiveBlockGoBackToTheSystem) {
  if (!kGlibcAllocator) GTEST_SKIP() << "the C library's own allocator only";
  constexpr size_t kBlock = 1000;
  constexpr size_t kBlocks = 24000;  // 24 MB
  std::vector<void*> scene(kBlocks);
  for (void*& block : scene) {
    block = allocate(kBlock);
    std::memset(block, 3, kBlock);
  }
  void* lives_on = allocate(kBlock);
  for (void* block : scene) release(block);
  long before = engine::ResidentKilobytes();
  engine::ReturnFreePagesToSystem();
  EXPECT_LT(engine::ResidentKilobytes(), before - 16 * 1024);
  release(lives_on);
}

}  // namespace
