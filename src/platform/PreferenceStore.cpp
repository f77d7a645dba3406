#include "platform/PreferenceStore.h"

#include "platform/Log.h"
#include "platform/Saturating.h"

namespace engine {

int PreferenceStore::AddInt(std::string_view key, int delta) {
  bool saturated = false;
  int sum = SaturatingAdd(GetInt(key), delta, saturated);
  if (saturated) log::Warning("Preference \"{}\" stops at {} instead of overflowing", key, sum);
  SetInt(key, sum);
  return sum;
}

int PreferenceStore::RaiseInt(std::string_view key, int value) {
  int before = GetInt(key);
  if (value > before) SetInt(key, value);
  return before;
}

}  // namespace engine
