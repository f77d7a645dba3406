#pragma once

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
  // `load` () -> std::shared_ptr<T> is called only when the key is not there; taken as it is,
  // so that a loader capturing what it needs costs no heap block of its own.
  template <typename T, typename Load>
  std::shared_ptr<T> Get(std::string_view key, Load&& load) {
    auto found = entries_.find(KeyView{std::type_index(typeid(T)), key});
    if (found != entries_.end()) return std::static_pointer_cast<T>(found->second);
    std::shared_ptr<T> loaded = load();
    if (loaded)
      entries_.emplace(Key{std::type_index(typeid(T)), std::string(key)},
                       std::const_pointer_cast<std::remove_const_t<T>>(loaded));
    return loaded;
  }

  template <typename T>
  bool Contains(std::string_view key) const {
    return entries_.count(KeyView{std::type_index(typeid(T)), key}) > 0;
  }

  // Drops the resource at `key` when nothing but the cache holds it; true when it went.
  template <typename T>
  bool ReleaseIfUnreferenced(std::string_view key) {
    auto found = entries_.find(KeyView{std::type_index(typeid(T)), key});
    if (found == entries_.end() || found->second.use_count() != 1) return false;
    entries_.erase(found);
    return true;
  }

  // Returns how many resources were released.
  int ReleaseUnreferenced();
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::type_index type;
    std::string name;
  };
  // A look-up by a name it does not own: the cache is asked every frame, and a key string made
  // for each question would be an allocation each time.
  struct KeyView {
    std::type_index type;
    std::string_view name;
  };
  struct KeyOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      if (a.type != b.type) return a.type < b.type;
      return std::string_view(a.name) < std::string_view(b.name);
    }
  };
  std::map<Key, std::shared_ptr<void>, KeyOrder> entries_;
};

}  // namespace engine
