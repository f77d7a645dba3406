/*
 * Sweeps the cache once for entries that nothing else holds.
 */
#include "platform/ResourceCache.h"

namespace engine {

int ResourceCache::ReleaseUnreferenced() {
  int released = 0;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    // A count of 1 is the cache's own reference.
    if (entry->second.use_count() == 1) {
      entry = entries_.erase(entry);
      ++released;
    } else {
      ++entry;
    }
  }
  return released;
}

}  // namespace engine
