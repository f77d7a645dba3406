/*
 * Converts between the preference store, a fixed array of integers and a row of bytes. A save runs
 * BuildCloudRecord and then EncodeCloudRecord, a load DecodeCloudRecord and then
 * RestoreCloudRecord. SlotOf is the one map from element number to key and kind, and building and
 * restoring both go through it. Changing it keeps the two in step, but records already in the
 * cloud would then be read into other keys.
 */
#include "game/services/CloudRecord.h"

#include <algorithm>
#include <string>

#include "game/core/PlayerRecord.h"
#include "game/core/Wallet.h"
#include "platform/PreferenceStore.h"

namespace gatehold {

namespace {

constexpr int kDiamondsElement = 0;
constexpr int kAlwaysOneElement = 1;
constexpr int kElementsPerHero = 8;
constexpr int kLastCarriedElement = kElementsPerHero * kHeroCount;  // 48: boom-boom_weapon

// What an element of the record stands for.
struct Slot {
  enum class Kind { kNothing, kInteger, kUnlockFlag };
  Kind kind = Kind::kNothing;
  std::string key;
};

Slot SlotOf(int element) {
  if (element == kDiamondsElement) return {Slot::Kind::kInteger, std::string(keys::kDiamonds)};
  // Element 1 falls where hero 0 would have an unlock flag, so it is taken out before the
  // arithmetic.
  if (element <= kAlwaysOneElement || element > kLastCarriedElement) return {};
  // Element 10 gives hero 9 / 8 = 1 and within 9 % 8 = 1, that hero's first statistic; element 9
  // gives within 0, the same hero's unlock flag.
  int hero = (element - 1) / kElementsPerHero;
  int within = (element - 1) % kElementsPerHero;
  if (within == 0) return {Slot::Kind::kUnlockFlag, std::string(UnlockKey(hero))};
  return {Slot::Kind::kInteger, StatisticKey(hero, kStatisticSuffixes[within - 1])};
}

}  // namespace

CloudRecord BuildCloudRecord(engine::PreferenceStore& store) {
  CloudRecord record{};
  record[kAlwaysOneElement] = 1;
  for (int element = 0; element <= kLastCarriedElement; ++element) {
    Slot slot = SlotOf(element);
    if (slot.kind == Slot::Kind::kInteger) record[element] = store.GetInt(slot.key);
    if (slot.kind == Slot::Kind::kUnlockFlag)
      record[element] = store.GetString(slot.key) == "Open" ? 1 : 0;
  }
  return record;
}

std::vector<uint8_t> EncodeCloudRecord(const CloudRecord& record) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kCloudRecordBytes);
  for (int32_t element : record) {
    // The bit pattern is kept for negative values: -2 goes out as FE FF FF FF.
    auto value = static_cast<uint32_t>(element);
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  return bytes;
}

std::optional<std::vector<int32_t>> DecodeCloudRecord(std::span<const uint8_t> bytes) {
  if (bytes.size() % 4 != 0) return std::nullopt;
  std::vector<int32_t> elements(bytes.size() / 4);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = (value << 8) | bytes[4 * e + b];
    elements[e] = static_cast<int32_t>(value);  // two's complement, as C++20 defines it
  }
  return elements;
}

void RestoreCloudRecord(std::span<const int32_t> elements, engine::PreferenceStore& store) {
  // A record of 10 elements stops after element 9 and leaves the later keys as they are; a full
  // one stops after element 48.
  int reach = std::min<int>(static_cast<int>(elements.size()), kLastCarriedElement + 1);
  // Element 0 is read below, so an empty record has to leave here, with the balance untouched.
  if (reach == 0) return;
  // The balance and the rest in one transaction: a kill leaves the record all as it was or all
  // restored.
  Wallet(store).Replace(elements[kDiamondsElement], [&](engine::PreferenceTransaction& record) {
    for (int element = kDiamondsElement + 1; element < reach; ++element) {
      Slot slot = SlotOf(element);
      if (slot.kind == Slot::Kind::kInteger) record.SetInt(slot.key, elements[element]);
      if (slot.kind == Slot::Kind::kUnlockFlag)
        record.SetString(slot.key, elements[element] == 1 ? "Open" : "nope");
    }
  });
}

}  // namespace gatehold
