#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

// Folds values into a 64-bit FNV-1a hash. Floats go in by their bits, so the smallest
// difference in a position shows; same values in the same order give the same hash on every
// machine.
class StateHasher {
 public:
  void Add(uint64_t value) {
    for (int byte = 0; byte < 8; ++byte) Byte(static_cast<uint8_t>(value >> (8 * byte)));
  }
  void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  void Add(bool value) { Byte(value ? 1 : 0); }
  void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
  void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
  void Add(std::string_view text) {
    Add(static_cast<uint64_t>(text.size()));
    for (char c : text) Byte(static_cast<uint8_t>(c));
  }
  uint64_t value() const { return hash_; }

 private:
  void Byte(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ull;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The hash of the runtime's whole state (see Runtime::HashState), and its 16-digit hex text.
uint64_t HashOf(const Runtime& runtime);
std::string HashText(uint64_t hash);

}  // namespace engine
