/*
 * Reads the player record defensively: indices and levels are checked before they reach a table,
 * and bad values get a usable substitute. The functions only read the store, so a damaged value
 * stays there and is handled again at the next read.
 */
#include "game/core/PlayerRecord.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace gatehold {

namespace {
constexpr std::array<std::string_view, kHeroCount> kUnlockKeys = {
    "", "OdiCheck", "FionaCheck", "MorganaCheck", "MaximusCheck", "BOOM-BOOMCheck"};
}

std::string_view UnlockKey(int hero) {
  return hero >= 0 && hero < kHeroCount ? kUnlockKeys[hero] : std::string_view{};
}

bool IsHeroUnlocked(engine::PreferenceStore& store, int hero) {
  if (hero == 0) return true;
  std::string_view key = UnlockKey(hero);
  // A hero index out of range yields an empty key and counts as locked.
  return !key.empty() && store.GetString(key) == "Open";
}

std::string StatisticKey(int hero, std::string_view suffix) {
  if (hero < 0 || hero >= kHeroCount) return {};
  // Hero 1 with "_power" gives "odi_power"; an index out of range gives an empty string.
  std::string key(kHeroPrefixes[hero]);
  key += suffix;
  return key;
}

int ClampLevel(int level, std::string_view what) {
  int clamped = std::clamp(level, 0, kMaxLevel);
  if (clamped != level) {
    engine::log::Warning("Level {} of '{}' is outside 0..{}; using {}", level, what, kMaxLevel,
                         clamped);
  }
  return clamped;
}

int CurrentLevel(engine::PreferenceStore& store, std::string_view current_statistic_key) {
  // Two reads: "cur_power" may hold "olaf_power", and the integer under that second key is the
  // level. A stored 9 comes back as 6.
  std::string level_key = store.GetString(current_statistic_key);
  return ClampLevel(store.GetInt(level_key), level_key);
}

int ChosenHero(engine::PreferenceStore& store, bool quiet) {
  int hero = store.GetInt(keys::kHeroChoosen);
  if (hero >= 0 && hero < kHeroCount) return hero;
  if (!quiet)
    engine::log::Warning("\"HeroChoosen\" holds {}, outside 0..{}; playing hero 0", hero,
                         kHeroCount - 1);
  return 0;
}

bool SoundOn(engine::PreferenceStore& store) {
  return store.GetString(keys::kSoundState) == "ON";
}

}  // namespace gatehold
