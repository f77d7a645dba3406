#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class TweenSystem;

// A handle to a running tween; small and copyable. It reads as not running once the tween has
// completed, been cancelled or died with its object, and then does nothing.
class Tween {
 public:
  Tween() = default;

  // Called once when the tween reaches its end; never when it is cancelled or dies with its
  // object. Keep captures small (a pointer or two) so that starting a tween stays off the heap.
  Tween& OnComplete(std::function<void()> callback);
  void Cancel();
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}

  TweenSystem* system_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
