#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A callable without parameters or result that owns what it captured, for the operations that
// components register by name. Lighter to include than <functional>, which most files that see
// a component never need. A small plain capture (`[this]`) is kept inside, so making one does
// not reach the heap; anything else is held on it.
class Action {
 public:
  Action() = default;
  template <typename F>
  requires(!std::is_same_v<std::decay_t<F>, Action> && std::is_invocable_v<F&>)
      Action(F callable) {  // NOLINT(google-explicit-constructor): a lambda passes as an action
    if constexpr (kKeptInside<F>) {
      ::new (static_cast<void*>(inside_)) F(std::move(callable));
      call_inside_ = [](void* inside) { (*std::launder(static_cast<F*>(inside)))(); };
    } else {
      held_ = std::make_unique<Held<F>>(std::move(callable));
    }
  }

  explicit operator bool() const { return call_inside_ || held_; }
  void operator()() const {
    if (call_inside_) {
      call_inside_(inside_);
    } else if (held_) {
      held_->Call();
    }
  }

 private:
  static constexpr std::size_t kInsideBytes = 2 * sizeof(void*);
  // Copied byte for byte when the action moves, so only what that copies soundly.
  template <typename F>
  static constexpr bool kKeptInside =
      sizeof(F) <= kInsideBytes && alignof(F) <= alignof(void*) &&
      std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<F>;

  struct Callable {
    virtual ~Callable() = default;
    virtual void Call() = 0;
  };
  template <typename F>
  struct Held final : Callable {
    explicit Held(F callable) : callable(std::move(callable)) {}
    void Call() override { callable(); }
    F callable;
  };

  alignas(void*) mutable unsigned char inside_[kInsideBytes] = {};
  void (*call_inside_)(void*) = nullptr;
  std::unique_ptr<Callable> held_;
};

}  // namespace engine
