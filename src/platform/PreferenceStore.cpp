/*
 * Each helper does its read and write inside one Transact call and carries the result out through
 * a captured local, as Transact returns only a bool.
 */
#include "platform/PreferenceStore.h"

namespace engine {

int PreferenceStore::AddInt(std::string_view key, int delta) {
  int sum = 0;
  Transact([&](PreferenceTransaction& transaction) {
    sum = transaction.AddInt(key, delta);
    return true;
  });
  return sum;
}

int PreferenceStore::RaiseInt(std::string_view key, int value) {
  int before = 0;
  Transact([&](PreferenceTransaction& transaction) {
    before = transaction.RaiseInt(key, value);
    return true;
  });
  return before;
}

}  // namespace engine
