#include "platform/RuntimeContext.h"

#include <atomic>

#include "platform/Runtime.h"

namespace engine {

size_t RuntimeContext::NextSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

RuntimeContext& ContextOf(Runtime& runtime) {
  return runtime.context();
}

RuntimeContext::~RuntimeContext() {
  // One at a time and last made first: a value's destructor may still reach a value made
  // before it.
  while (!made_.empty()) {
    size_t slot = made_.back();
    made_.pop_back();
    std::unique_ptr<Entry> doomed = std::move(slots_[slot]);
    doomed.reset();
  }
}

}  // namespace engine
