/*
 * Lets handlers subscribe, unsubscribe, clear or raise again during a raise, because entries are
 * then only marked and the outermost raise erases them.
 */
#include "game/combat/Notification.h"

#include <algorithm>

namespace gatehold {

void Notification::Raise() {
  ++raising_;
  // Handlers subscribed during the raise wait for the next one.
  size_t count = handlers_.size();
  for (size_t i = 0; i < count; ++i) {
    // The handler sits on the heap, so this reference survives a subscription that reallocates the
    // list.
    Handler& handler = *handlers_[i];
    if (!handler.removed && handler.alive()) handler.Call();
  }
  // A nested raise only brings the count back to 1, which keeps the outer loop's indices valid.
  if (--raising_ == 0) Prune();
}

void Notification::Clear() {
  if (raising_ > 0) {
    for (auto& handler : handlers_) handler->removed = true;
    return;
  }
  handlers_.clear();
}

size_t Notification::size() const {
  return static_cast<size_t>(std::count_if(
      handlers_.begin(), handlers_.end(), [](const auto& h) { return !h->removed && h->alive(); }));
}

void Notification::Prune() {
  if (raising_ > 0) return;
  std::erase_if(handlers_, [](const auto& h) { return h->removed || !h->alive(); });
}

}  // namespace gatehold
