/*
 * Replaces the global operator new and delete so that allocations made through them are counted
 * and, on request, traced to their callers. Each form of new goes through one of two allocating
 * helpers, which first add to a shared atomic counter and then, while tracing is on, write the
 * calling stack to stderr. A benchmark reads the counter before and after a stretch of work and
 * takes the difference. Direct calls to malloc bypass the count.
 */
#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The one counter the replaced operator new needs; nothing else in the program writes it.
std::atomic<long long> allocations{0};
// Shared by all threads, so while it is on, allocations from background threads are traced too.
std::atomic<bool> tracing{false};
// backtrace may allocate itself (its first call loads the unwinder): those are not traced.
thread_local bool inside_trace = false;

void TraceCaller() {
  if (!tracing.load(std::memory_order_relaxed) || inside_trace) return;
  inside_trace = true;
  void* frames[32];
  // Of at most 32 frames, up to 30 are printed. backtrace_symbols_fd writes straight to the
  // descriptor, where backtrace_symbols would call malloc for its result.
  int depth = backtrace(frames, 32);
  // Frame 0 is this function and 1 the allocator: the caller's stack starts below them.
  if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);
  constexpr char kEnd[] = "--\n";
  // The size less one leaves out the terminating NUL, so three bytes end each stack.
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kEnd, sizeof(kEnd) - 1);
  inside_trace = false;
}

void Count() {
  // Counted before the memory is requested, so a failed allocation counts as well. Relaxed order
  // is enough, as no other data is published through the counter.
  allocations.fetch_add(1, std::memory_order_relaxed);
  TraceCaller();
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which the throwing forms would take for exhaustion and turn into
  // bad_alloc.
  if (size == 0) size = 1;
  return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  std::size_t align = static_cast<std::size_t>(alignment);
  if (align < sizeof(void*)) align = sizeof(void*);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at 64 become
  // (100 + 63) / 64 * 64 = 128. Zero bytes stay zero here and become one whole alignment unit
  // below.
  std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

namespace engine_bench {

long long AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
  // The environment is read on the first call only; a later change to the variable has no effect
  // here.
  static const bool wanted = std::getenv("GATEHOLD_TRACE_ALLOCATIONS") != nullptr;
  if (on && wanted) {
    // The unwinder's first use allocates: done here, outside the traced frames.
    void* frame[1];
    // Keeps the warm-up itself out of the trace if tracing is already on; its allocations are
    // still counted.
    inside_trace = true;
    backtrace(frame, 1);
    inside_trace = false;
  }
  tracing.store(on && wanted, std::memory_order_relaxed);
}

void EndTracedFrame(std::string_view what) {
  if (!std::getenv("GATEHOLD_TRACE_ALLOCATIONS")) return;
  // The label closes the group of stacks printed before it. The explicit length is needed because
  // a string_view need not end in NUL.
  std::fprintf(stderr, "== %.*s\n", static_cast<int>(what.size()), what.data());
}

bool ReportSteadyAllocations(std::string_view what, long long allocations, long long frames) {
  // With no frames the mean is 0 instead of a division by zero; 3 allocations in 1200 frames give
  // 0.0025. The parameter hides the global counter of the same name.
  double mean = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  std::printf("%.*s: allocations per steady frame %.4f (%lld in %lld frames)%s\n",
              static_cast<int>(what.size()), what.data(), mean, allocations, frames,
              allocations > 0 ? ": should be 0" : "");
  // Judged on the exact count, since a small mean could print as 0.0000.
  return allocations == 0;
}

}  // namespace engine_bench

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
// The nothrow forms hand null back to the caller instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = AllocateAligned(size, alignment)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* memory = AllocateAligned(size, alignment)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

// free accepts null and takes memory from both malloc and aligned_alloc, so every form of delete
// can end in it and ignore size and alignment.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(memory);
}
