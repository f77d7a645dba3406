#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/PreferenceTransaction.h"
#include "platform/PreferenceValue.h"

namespace engine {

// The player's progress as keys that each hold one integer or one string.
//
// A key holds one value of one type; the last write decides it, so writing an integer replaces a
// string under the same key and the other way round. A read of the other type sees the key as
// absent and gives 0 or "": the game never mixes types under one key, and converting would only
// hide such a mistake.
//
// Absent keys read as 0 and "". The empty key is always absent: the game reads levels through a
// key name that is itself read from the store, and a fresh record must give level 0 there. A write
// under the empty key is therefore dropped with a warning.
//
// The operations never fail as far as the caller is concerned; an implementation that cannot save
// logs the problem and keeps the value for the session.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key) = 0;
  virtual std::string GetString(std::string_view key) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Runs `body` on a transaction and commits its writes as one: a crash leaves the store with
  // all of them or none. The transaction reads what is stored (another process on the same file
  // may have changed it), and nothing is written between its reads and its commit. When `body`
  // returns false its writes are dropped. Returns what `body` returned.
  using TransactionBody = std::function<bool(PreferenceTransaction&)>;
  virtual bool Transact(const TransactionBody& body) = 0;

  // Read-modify-writes as one transaction. Integers saturate at the 32-bit limits, with a warning.
  // Adds `delta` to the integer under `key`; returns the new value.
  int AddInt(std::string_view key, int delta);
  // Stores `value` when it is greater than the integer under `key`; returns the value that was
  // there before.
  int RaiseInt(std::string_view key, int value);

  // Every stored value, in the order of their keys (recordings start from it; state hashes
  // read it).
  virtual const PreferenceValues& AllValues() const = 0;
};

}  // namespace engine
