#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceValue.h"

namespace engine {

// The writes of one transaction of a preference store, kept until the store commits them all at
// once. Reads see the transaction's own writes first, then what the store holds; the integer and
// string reads follow the store's rules (absent or of the other type: 0 and "").
class PreferenceTransaction {
 public:
  // Reads a stored value; nullopt for an absent key.
  using StoredReader = std::function<std::optional<PreferenceValue>(std::string_view)>;

  explicit PreferenceTransaction(StoredReader stored) : stored_(std::move(stored)) {}

  int GetInt(std::string_view key);
  std::string GetString(std::string_view key);
  // A write under the empty key is dropped with a warning, as the store drops it.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  // Adds `delta` to the integer under `key`, stopping at the 32-bit limits with a warning;
  // returns the new value.
  int AddInt(std::string_view key, int delta);
  // Stores `value` when it is greater than the integer under `key`; returns the value before.
  int RaiseInt(std::string_view key, int value);

  const PreferenceValues& writes() const { return writes_; }

 private:
  const PreferenceValue* Read(std::string_view key);
  void Set(std::string_view key, PreferenceValue value);

  StoredReader stored_;
  PreferenceValues writes_;
  // What this transaction has read from the store, so that each key is fetched once.
  PreferenceValues read_;
};

}  // namespace engine
