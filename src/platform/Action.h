#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A callable without parameters or result that owns what it captured, for the operations that
// components register by name. Lighter to include than <functional>, which most files that see
// a component never need.
class Action {
 public:
  Action() = default;
  template <typename F>
  requires(!std::is_same_v<std::decay_t<F>, Action> && std::is_invocable_v<F&>)
      Action(F callable)  // NOLINT(google-explicit-constructor): a lambda passes as an action
      : held_(std::make_unique<Held<F>>(std::move(callable))) {}

  explicit operator bool() const { return held_ != nullptr; }
  void operator()() const {
    if (held_) held_->Call();
  }

 private:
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

  std::unique_ptr<Callable> held_;
};

}  // namespace engine
