#include "platform/TypeId.h"

#include <atomic>

namespace engine {

namespace {
// Runtimes on several threads may meet a class for the first time together.
std::atomic<TypeId>& Next() {
  static std::atomic<TypeId> next{0};
  return next;
}
}  // namespace

namespace detail {
TypeId NextTypeId() {
  return Next().fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

TypeId TypeIdCount() {
  return Next().load(std::memory_order_relaxed);
}

}  // namespace engine
