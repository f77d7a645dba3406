#pragma once

namespace engine {

// The tasks one component owns, by their coroutines' addresses, linked through the tasks' own
// promises (Task.h), so that starting a task never reaches the heap and forgetting one never
// searches. Cancelling or orphaning tasks while iterating is fine; removing them is not.
class OwnedTasks {
 public:
  class Iterator {
   public:
    explicit Iterator(void* at) : at_(at) {}
    void* operator*() const { return at_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void* at_;
  };

  OwnedTasks() = default;
  OwnedTasks(const OwnedTasks&) = delete;
  OwnedTasks& operator=(const OwnedTasks&) = delete;

  void Add(void* task);
  // Only for a task that was added here.
  void Remove(void* task);
  bool empty() const { return first_ == nullptr; }
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  void* first_ = nullptr;
};

}  // namespace engine
