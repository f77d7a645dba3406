#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// A small number for each class that is looked up by type (components, systems, outputs), so
// that a look-up compares numbers and indexes tables instead of asking the RTTI. Numbers are
// handed out on first use and never change while the program runs; they differ between runs,
// so nothing of the game may depend on them.
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();

template <typename T>
struct TypeIdHolder {
  static TypeId Get() {
    static const TypeId id = NextTypeId();
    return id;
  }
};
}  // namespace detail

// How many classes have a number so far: every TypeIdOf yet given is below it.
TypeId TypeIdCount();

template <typename T>
TypeId TypeIdOf() {
  return detail::TypeIdHolder<std::remove_cv_t<T>>::Get();
}

}  // namespace engine
