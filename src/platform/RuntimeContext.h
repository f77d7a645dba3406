#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Runtime;

// What belongs to one runtime rather than to the program: the values a game keeps for a whole
// class of its objects. Each runtime has its own, so two runtimes in one process keep theirs
// apart, and a new runtime starts from fresh ones as a new launch would.
//
// One value per type T: made (value-initialised) at its first Get, destroyed with the context,
// the last made first. The runtime destroys its context after its objects and systems, so their
// destructors may still reach it. A context is used by one thread at a time, as its runtime is.
class RuntimeContext {
 public:
  RuntimeContext() = default;
  ~RuntimeContext();
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;

  // The value stays where it is for the context's life: references to it stay valid.
  template <typename T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    std::unique_ptr<Entry>& entry = slots_[slot];
    if (!entry) {
      entry = std::make_unique<Holder<T>>();
      made_.push_back(slot);
    }
    return static_cast<Holder<T>&>(*entry).value;
  }

  // How many values were made so far.
  size_t size() const { return made_.size(); }

 private:
  struct Entry {
    virtual ~Entry() = default;
  };
  template <typename T>
  struct Holder final : Entry {
    T value{};
  };

  // A type's slot is the same in every context; slots are handed out once, thread-safely, and
  // never change after.
  static size_t NextSlot();
  template <typename T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Entry>> slots_;  // by slot; empty where a type has no value yet
  std::vector<size_t> made_;                   // slots in the order their values were made
};

// The context of `runtime`, for headers that do without the runtime's own.
RuntimeContext& ContextOf(Runtime& runtime);

}  // namespace engine
