#include "platform/TypeId.h"

#include <atomic>

namespace engine::detail {

TypeId NextTypeId() {
  // Runtimes on several threads may meet a class for the first time together.
  static std::atomic<TypeId> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
