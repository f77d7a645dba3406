/*
 * Fills the table that lets a repeated cast skip the RTTI. Learn stores the byte distance from an
 * object to the wanted class, or kNotA when the cast gave null, and both it and Prepare grow the
 * table through RowWithRoom.
 */
#include "platform/TypeCasts.h"

#include <algorithm>

namespace engine {

std::int32_t TypeCasts::Learn(TypeId concrete, TypeId wanted, const volatile void* object,
                              const volatile void* cast) const {
  std::int32_t offset = kNotA;
  if (cast) {
    auto address = [](const volatile void* pointer) {
      return reinterpret_cast<std::intptr_t>(pointer);
    };
    offset = static_cast<std::int32_t>(address(cast) - address(object));
  }
  RowWithRoom(concrete, wanted)[wanted] = offset;
  return offset;
}

void TypeCasts::Prepare(TypeId concrete) const {
  RowWithRoom(concrete, TypeIdCount());
}

std::vector<std::int32_t>& TypeCasts::RowWithRoom(TypeId concrete, TypeId wanted) const {
  // Classes met later than now (their first look-up still to come) find room too.
  constexpr TypeId kSpare = 32;
  // With 40 classes numbered and ids 3 and 7, room is max(40, 8) + 32 = 72.
  size_t room = std::max<size_t>(TypeIdCount(), std::max(concrete, wanted) + 1) + kSpare;
  if (concrete >= rows_.size()) rows_.resize(room);
  std::vector<std::int32_t>& row = rows_[concrete];
  if (wanted >= row.size()) row.resize(room, kUnknown);
  return row;
}

}  // namespace engine
