#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/TypeId.h"

namespace engine {

// One runtime's answers to "is an object of class `concrete` also a T, and where in it is its
// T?". The first question for a pair of classes asks the RTTI once; every later one reads the
// table, so a look-up on a per-frame path costs a hash and a compare. The table is made when the
// runtime starts, large enough for every pair a battle asks about, so that meeting a class for
// the first time in the middle of one does not reach the heap.
class TypeCasts {
 public:
  static constexpr std::int32_t kUnknown = INT32_MIN;
  static constexpr std::int32_t kNotA = INT32_MIN + 1;
  // Pairs the table holds before it grows; a whole battle learns about 450.
  static constexpr size_t kReservedPairs = 1024;

  TypeCasts();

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
    for (size_t slot = SlotOf(concrete, wanted);; slot = (slot + 1) & mask_) {
      const Cell& cell = cells_[slot];
      if (cell.offset == kUnknown) return kUnknown;
      if (cell.concrete == concrete && cell.wanted == wanted) return cell.offset;
    }
  }

  // Records what a cast of `object` (of class `concrete`) to the class `wanted` gave (null when
  // it is not one) and returns it as Known would.
  std::int32_t Learn(TypeId concrete, TypeId wanted, const volatile void* object,
                     const volatile void* cast) const;

  // Pairs learned.
  size_t size() const { return learned_; }

 private:
  // An open-addressed table of pairs; an empty cell's offset is kUnknown.
  struct Cell {
    TypeId concrete = 0;
    TypeId wanted = 0;
    std::int32_t offset = kUnknown;
  };

  size_t SlotOf(TypeId concrete, TypeId wanted) const {
    std::uint64_t key = (std::uint64_t{concrete} << 32) | wanted;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Insert(const Cell& cell) const;
  void Grow() const;

  mutable std::vector<Cell> cells_;  // a power of two, never more than half full
  mutable size_t mask_ = 0;
  mutable unsigned shift_ = 0;
  mutable size_t learned_ = 0;
};

}  // namespace engine
