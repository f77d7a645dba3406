#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace gatehold {

// The player record as it travels to the cloud saved game: 64 signed 32-bit elements, 256
// bytes, little-endian. Element 0 is "Diamonds", element 1 is always 1; each hero h has its
// seven statistic levels at 2 + 8h .. 8 + 8h and, from Odi on, its unlock flag at 1 + 8h;
// elements 49..63 are 0.
inline constexpr int kCloudRecordElements = 64;
inline constexpr std::size_t kCloudRecordBytes = kCloudRecordElements * 4;
using CloudRecord = std::array<int32_t, kCloudRecordElements>;

// Reads the carried keys from the player record: integers as stored (0 when absent), unlock
// flags 1 for "Open" and 0 otherwise.
CloudRecord BuildCloudRecord(engine::PreferenceStore& store);

std::vector<uint8_t> EncodeCloudRecord(const CloudRecord& record);

// One element per four bytes, least significant byte first; empty when the byte count is not a
// multiple of 4. A record holds as many elements as its bytes give, possibly none.
std::optional<std::vector<int32_t>> DecodeCloudRecord(std::span<const uint8_t> bytes);

// Writes the carried keys in element order, as far as the record reaches: integers exactly as
// stored, unlock flags "Open" for 1 and "nope" for anything else. Elements 1 and 49 on are
// ignored, and no other key is touched.
void RestoreCloudRecord(std::span<const int32_t> elements, engine::PreferenceStore& store);

}  // namespace gatehold
