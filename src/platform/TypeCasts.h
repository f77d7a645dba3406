#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/TypeId.h"

namespace engine {

// One runtime's answers to "is an object of class `concrete` also a T, and where in it is its
// T?". The first question for a pair of classes asks the RTTI once; every later one reads the
// table, so a look-up on a per-frame path costs an index and a compare.
class TypeCasts {
 public:
  static constexpr std::int32_t kUnknown = INT32_MIN;
  static constexpr std::int32_t kNotA = INT32_MIN + 1;

  // `object`'s own class is `concrete` (the class it was made as).
  template <typename T, typename Base>
  T* Cast(Base* object, TypeId concrete) const {
    if constexpr (std::is_base_of_v<T, Base>) {
      return object;
    } else {
      if (!object) return nullptr;
      TypeId wanted = TypeIdOf<T>();
      constexpr bool kDowncast = requires(Base * base) {
        static_cast<T*>(base);
      };
      if constexpr (kDowncast) {
        if (concrete == wanted) return static_cast<T*>(object);
      }
      std::int32_t offset = Known(concrete, wanted);
      if (offset == kUnknown) offset = Learn(concrete, wanted, object, dynamic_cast<T*>(object));
      if (offset == kNotA) return nullptr;
      if constexpr (kDowncast) {
        return static_cast<T*>(object);
      } else {
        using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(object) + offset);
      }
    }
  }

  // What the table knows: the offset of the T in the object, kNotA, or kUnknown.
  std::int32_t Known(TypeId concrete, TypeId wanted) const {
    if (concrete >= rows_.size()) return kUnknown;
    const std::vector<std::int32_t>& row = rows_[concrete];
    return wanted < row.size() ? row[wanted] : kUnknown;
  }

  // Records what a cast of `object` (of class `concrete`) to the class `wanted` gave (null when
  // it is not one) and returns it as Known would.
  std::int32_t Learn(TypeId concrete, TypeId wanted, const volatile void* object,
                     const volatile void* cast) const;
  // Makes room for the answers about `concrete` (every class numbered so far, and some more),
  // so that learning them later, on a frame that makes nothing, allocates nothing.
  void Prepare(TypeId concrete) const;

 private:
  std::vector<std::int32_t>& RowWithRoom(TypeId concrete, TypeId wanted) const;

  mutable std::vector<std::vector<std::int32_t>> rows_;  // [concrete][wanted]
};

}  // namespace engine
