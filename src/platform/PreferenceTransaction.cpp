/*
 * Buffers writes in one map and caches stored values in another, with the typed getters going
 * through Read and the setters through Set. AddInt and RaiseInt build on those, so repeated
 * changes to one key add up before the commit.
 */
#include "platform/PreferenceTransaction.h"

#include "platform/Log.h"
#include "platform/Saturating.h"

namespace engine {

const PreferenceValue* PreferenceTransaction::Read(std::string_view key) {
  if (key.empty()) return nullptr;
  if (auto written = writes_.find(key); written != writes_.end()) return &written->second;
  auto cached = read_.find(key);
  if (cached == read_.end()) {
    std::optional<PreferenceValue> stored = stored_(key);
    // Absence is not cached, so a missing key is asked for again on the next read.
    if (!stored) return nullptr;
    cached = read_.emplace(std::string(key), std::move(*stored)).first;
  }
  // Map nodes do not move on insertion, so the pointer outlasts later reads.
  return &cached->second;
}

int PreferenceTransaction::GetInt(std::string_view key) {
  const PreferenceValue* value = Read(key);
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : 0;
}

std::string PreferenceTransaction::GetString(std::string_view key) {
  const PreferenceValue* value = Read(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

void PreferenceTransaction::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void PreferenceTransaction::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

int PreferenceTransaction::AddInt(std::string_view key, int delta) {
  bool saturated = false;
  // For example, 2147483640 plus 10 gives 2147483647 and sets the flag.
  int sum = SaturatingAdd(GetInt(key), delta, saturated);
  if (saturated) log::Warning("Preference \"{}\" stops at {} instead of overflowing", key, sum);
  SetInt(key, sum);
  return sum;
}

int PreferenceTransaction::RaiseInt(std::string_view key, int value) {
  int before = GetInt(key);
  // An absent key counts as 0, so raising it to -3 stores nothing.
  if (value > before) SetInt(key, value);
  return before;
}

void PreferenceTransaction::Set(std::string_view key, PreferenceValue value) {
  // Dropping the key here keeps it out of writes().
  if (key.empty()) {
    log::Warning("Ignored a preference write under the empty key");
    return;
  }
  writes_.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace engine
