#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/PreferenceStore.h"

namespace engine {

// Keeps preferences in a map and nowhere else: the store of tests, and the session copy behind
// the file store.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  using Entry = std::pair<std::string_view, PreferenceValue>;

  MemoryPreferenceStore() = default;
  // Preloads a record, for example {{"Diamonds", 300}, {"Sound_State", "ON"}}.
  MemoryPreferenceStore(std::initializer_list<Entry> entries);
  explicit MemoryPreferenceStore(PreferenceValues values) : values_(std::move(values)) {}

  int GetInt(std::string_view key) override;
  std::string GetString(std::string_view key) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool Transact(const TransactionBody& body) override;

  // Stores a value of either type; false (and a warning) for the empty key.
  bool Set(std::string_view key, PreferenceValue value);

  using Values = PreferenceValues;
  const Values& AllValues() const override { return values_; }

 private:
  PreferenceValues values_;
};

}  // namespace engine
