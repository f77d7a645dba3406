/*
 * Answers reads straight from one in-memory map and sends the setters, the preloaded list and
 * committed transactions through Set, so that they share one check for the empty key. A
 * transaction gathers its writes apart and reaches the map only once its body has returned true.
 */
#include "platform/MemoryPreferenceStore.h"

#include "platform/Log.h"

namespace engine {

MemoryPreferenceStore::MemoryPreferenceStore(std::initializer_list<Entry> entries) {
  // A key listed twice keeps its last value.
  for (const Entry& entry : entries) Set(entry.first, entry.second);
}

int MemoryPreferenceStore::GetInt(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return 0;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : 0;
}

std::string MemoryPreferenceStore::GetString(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return {};
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string();
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool MemoryPreferenceStore::Transact(const TransactionBody& body) {
  PreferenceTransaction transaction([this](std::string_view key) -> std::optional<PreferenceValue> {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  });
  if (!body(transaction)) return false;
  // The transaction itself has left values_ untouched until here, so the early return above has
  // nothing to undo.
  for (const auto& [key, value] : transaction.writes()) Set(key, value);
  return true;
}

bool MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
  if (key.empty()) {
    log::Warning("Ignored a preference write under the empty key");
    return false;
  }
  // Looking up by the view first means that overwriting an existing key builds no key string.
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  return true;
}

}  // namespace engine
