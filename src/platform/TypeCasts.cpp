#include "platform/TypeCasts.h"

#include <bit>

namespace engine {

namespace {

// Room for `pairs` at most half full: the probes stay short.
size_t CellsFor(size_t pairs) {
  return std::bit_ceil(pairs * 2);
}

}  // namespace

TypeCasts::TypeCasts() : cells_(CellsFor(kReservedPairs)) {
  mask_ = cells_.size() - 1;
  shift_ = 64u - static_cast<unsigned>(std::countr_zero(cells_.size()));
}

std::int32_t TypeCasts::Learn(TypeId concrete, TypeId wanted, const volatile void* object,
                              const volatile void* cast) const {
  std::int32_t offset = kNotA;
  if (cast) {
    auto address = [](const volatile void* pointer) {
      return reinterpret_cast<std::intptr_t>(pointer);
    };
    offset = static_cast<std::int32_t>(address(cast) - address(object));
  }
  if (Known(concrete, wanted) != kUnknown) return offset;
  if ((learned_ + 1) * 2 > cells_.size()) Grow();
  Insert({concrete, wanted, offset});
  ++learned_;
  return offset;
}

void TypeCasts::Insert(const Cell& cell) const {
  size_t slot = SlotOf(cell.concrete, cell.wanted);
  while (cells_[slot].offset != kUnknown) slot = (slot + 1) & mask_;
  cells_[slot] = cell;
}

void TypeCasts::Grow() const {
  std::vector<Cell> old(cells_.size() * 2);
  old.swap(cells_);
  mask_ = cells_.size() - 1;
  --shift_;
  for (const Cell& cell : old)
    if (cell.offset != kUnknown) Insert(cell);
}

}  // namespace engine
