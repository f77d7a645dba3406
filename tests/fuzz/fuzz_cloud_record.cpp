// Feeds any bytes to the cloud record's decoder and restore, as a saved game written by another
// install (or anyone with access to the service folder) could: nothing may crash, and a restore
// may write the record's own keys only.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>

#include "game/core/PlayerRecord.h"
#include "game/services/CloudRecord.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"

namespace {

const std::set<std::string>& CarriedKeys() {
  static const std::set<std::string> keys = [] {
    std::set<std::string> all{"Diamonds"};
    for (int hero = 0; hero < gatehold::kHeroCount; ++hero) {
      if (hero > 0) all.emplace(gatehold::UnlockKey(hero));
      for (std::string_view suffix : gatehold::kStatisticSuffixes)
        all.insert(gatehold::StatisticKey(hero, suffix));
    }
    return all;
  }();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::log::SetConsoleEnabled(false), true);
  (void)quiet;
  std::span<const uint8_t> bytes(data, size);
  auto elements = gatehold::DecodeCloudRecord(bytes);
  if ((size % 4 == 0) != elements.has_value()) std::abort();
  if (!elements) return 0;
  if (elements->size() != size / 4) std::abort();

  engine::MemoryPreferenceStore device{{"HeroChoosen", 3},
                                       {"cur_power", "morgana_power"},
                                       {"Max_Points", 42},
                                       {"Sound_State", "ON"},
                                       {"Tutorial", "was_showed"}};
  const auto before = device.AllValues();
  gatehold::RestoreCloudRecord(*elements, device);
  for (const auto& [key, value] : device.AllValues()) {
    auto kept = before.find(key);
    bool device_key = kept != before.end();
    if (device_key && kept->second != value) std::abort();       // a device key was overwritten
    if (!device_key && !CarriedKeys().count(key)) std::abort();  // a key outside the record
  }
  for (const std::string& key : CarriedKeys()) {
    if (key.find("Check") == std::string::npos) continue;
    std::string unlock = device.GetString(key);
    if (!unlock.empty() && unlock != "Open" && unlock != "nope") std::abort();
  }

  // A whole record encodes back to the same bytes.
  if (size == gatehold::kCloudRecordBytes) {
    gatehold::CloudRecord record{};
    for (std::size_t e = 0; e < record.size(); ++e) record[e] = (*elements)[e];
    if (gatehold::EncodeCloudRecord(record) != std::vector<uint8_t>(data, data + size))
      std::abort();
  }
  return 0;
}
