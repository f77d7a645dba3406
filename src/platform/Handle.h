#pragma once

#include <memory>

namespace engine {

// A weak reference to a scene object or component. It reads as empty once its target has been
// removed, so it may be kept across frames and scene changes; a raw pointer may not.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target, std::weak_ptr<const void> life) : target_(target), life_(std::move(life)) {}

  // Converts a handle to a derived class into one to its base.
  template <typename U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
      : target_(other.target_), life_(other.life_) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Handle(); }

  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <typename U>
  friend class Handle;

  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

// Owned by every object and component; handles watch it.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  template <typename T>
  Handle<T> HandleTo(T* target) const {
    return Handle<T>(target, token_);
  }

 private:
  std::shared_ptr<char> token_;
};

}  // namespace engine
