#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/TypeId.h"

namespace gatehold {

// A class-wide event without parameters or result. Its handlers are operations of components;
// raising it calls them in the order they subscribed. A handler is known by its component and
// its operation, so a component takes off exactly what it put on; taking off one that was never
// put on does nothing. A handler whose component is gone is skipped, so an event that outlives
// a scene never calls into it.
class Notification {
 public:
  template <typename T>
  void Subscribe(T& target, void (T::*operation)()) {
    Prune();
    handlers_.push_back(std::make_unique<BoundHandler<T>>(target, operation));
  }

  // Removes the most recent subscription of that handler.
  template <typename T>
  void Unsubscribe(T& target, void (T::*operation)()) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->removed) continue;
      if ((*it)->kind != engine::TypeIdOf<BoundHandler<T>>()) continue;
      auto* bound = static_cast<BoundHandler<T>*>(it->get());
      if (!bound->Is(target, operation)) continue;
      // While raising, the entry is only marked so that the loop over the list stays valid.
      if (raising_ > 0) {
        bound->removed = true;
      } else {
        handlers_.erase(std::next(it).base());
      }
      return;
    }
  }

  void Raise();
  void Clear();
  // Live subscriptions.
  size_t size() const;

 private:
  struct Handler {
    explicit Handler(engine::TypeId kind) : kind(kind) {}
    virtual ~Handler() = default;
    virtual bool alive() const = 0;
    virtual void Call() = 0;
    engine::TypeId kind;  // the BoundHandler it is, for Unsubscribe
    bool removed = false;
  };

  template <typename T>
  struct BoundHandler : Handler {
    BoundHandler(T& target, void (T::*operation)())
        : Handler(engine::TypeIdOf<BoundHandler>()),
          target(engine::HandleOf(target)),
          address(&target),
          operation(operation) {}
    bool alive() const override { return static_cast<bool>(target); }
    void Call() override {
      if (T* live = target.get()) (live->*operation)();
    }
    bool Is(const T& other, void (T::*other_operation)()) const {
      return address == &other && operation == other_operation && alive();
    }
    engine::Handle<T> target;
    const T* address;  // compared only, never followed
    void (T::*operation)();
  };

  // Drops handlers that were taken off while raising or whose component is gone.
  void Prune();

  std::vector<std::unique_ptr<Handler>> handlers_;
  int raising_ = 0;
};

}  // namespace gatehold
