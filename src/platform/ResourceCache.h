#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

// Loaded resources (pictures, object templates, clips) by key. What nothing but the cache holds
// any more is dropped by ReleaseUnreferenced.
class ResourceCache {
 public:
  template <typename T>
  std::shared_ptr<T> Get(std::string_view key, const std::function<std::shared_ptr<T>()>& load) {
    Key full{std::type_index(typeid(T)), std::string(key)};
    auto found = entries_.find(full);
    if (found != entries_.end()) return std::static_pointer_cast<T>(found->second);
    std::shared_ptr<T> loaded = load();
    if (loaded)
      entries_.emplace(std::move(full), std::const_pointer_cast<std::remove_const_t<T>>(loaded));
    return loaded;
  }

  template <typename T>
  bool Contains(std::string_view key) const {
    return entries_.count(Key{std::type_index(typeid(T)), std::string(key)}) > 0;
  }

  // Drops the resource at `key` when nothing but the cache holds it; true when it went.
  template <typename T>
  bool ReleaseIfUnreferenced(std::string_view key) {
    auto found = entries_.find(Key{std::type_index(typeid(T)), std::string(key)});
    if (found == entries_.end() || found->second.use_count() != 1) return false;
    entries_.erase(found);
    return true;
  }

  // Returns how many resources were released.
  int ReleaseUnreferenced();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::shared_ptr<void>> entries_;
};

}  // namespace engine
