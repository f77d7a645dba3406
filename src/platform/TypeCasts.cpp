#include "platform/TypeCasts.h"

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
  if (concrete >= rows_.size()) rows_.resize(concrete + 1);
  std::vector<std::int32_t>& row = rows_[concrete];
  if (wanted >= row.size()) row.resize(wanted + 1, kUnknown);
  row[wanted] = offset;
  return offset;
}

}  // namespace engine
