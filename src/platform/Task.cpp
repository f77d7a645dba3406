#include "platform/Task.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>

#include "platform/Log.h"
#include "platform/TaskScheduler.h"

namespace engine {

namespace {

// Set once the pool is gone, at the program's end: a frame freed after it (a runtime that
// outlives the pool) is left alone rather than written into freed memory.
std::atomic<bool> pool_gone{false};

// Free lists of coroutine frames by size class, filled from blocks reserved ahead. Frames are
// recycled, never returned to the heap, and a busy battle's frames all fit in the first block,
// so starting tasks in battle never reaches the heap: not even a kind's first task, nor the
// hundredth enemy's. One pool serves the process, behind a lock: a runtime may be made on one
// thread and run or removed on another, and its frames must go back where they came from.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled
  // Reserved on the first frame; pages the frames never reach are never touched. A battle with
  // 215 enemies on the field holds about 50 KiB of frames.
  static constexpr std::size_t kBlockBytes = std::size_t{256} << 10;

  void* Allocate(std::size_t size) {
    std::size_t index = ClassOf(size);
    if (index >= kClasses) return ::operator new(size);
    std::lock_guard lock(mutex_);
    if (FreeFrame* frame = free_[index]) {
      free_[index] = frame->next;
      return frame;
    }
    return Carve((index + 1) * kGranule);
  }

  void Release(void* memory, std::size_t size) {
    std::size_t index = ClassOf(size);
    if (index >= kClasses) {
      ::operator delete(memory);
      return;
    }
    std::lock_guard lock(mutex_);
    auto* frame = static_cast<FreeFrame*>(memory);
    frame->next = free_[index];
    free_[index] = frame;
  }

  ~FramePool() {
    pool_gone = true;
    while (blocks_) {
      Block* next = blocks_->next;
      ::operator delete(blocks_);
      blocks_ = next;
    }
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  // A block's first granule holds this; its frames follow.
  struct Block {
    Block* next;
  };
  static_assert(sizeof(Block) <= kGranule);

  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

  void* Carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
      // A new block; what is left of the old one stays unused.
      auto* block = static_cast<Block*>(::operator new(kBlockBytes));
      block->next = blocks_;
      blocks_ = block;
      next_ = reinterpret_cast<std::byte*>(block) + kGranule;
      end_ = reinterpret_cast<std::byte*>(block) + kBlockBytes;
    }
    void* frame = next_;
    next_ += bytes;
    return frame;
  }

  std::mutex mutex_;
  std::array<FreeFrame*, kClasses> free_{};
  Block* blocks_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
  return Pool().Allocate(size);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) {
  if (!pool_gone) Pool().Release(frame, size);
}

namespace {
Task::promise_type& PromiseAt(void* task) {
  return Task::Handle::from_address(task).promise();
}
}  // namespace

OwnedTasks::Iterator& OwnedTasks::Iterator::operator++() {
  at_ = PromiseAt(at_).next_of_owner;
  return *this;
}

void OwnedTasks::Add(void* task) {
  Task::promise_type& promise = PromiseAt(task);
  promise.previous_of_owner = nullptr;
  promise.next_of_owner = first_;
  if (first_) PromiseAt(first_).previous_of_owner = task;
  first_ = task;
}

void OwnedTasks::Remove(void* task) {
  Task::promise_type& promise = PromiseAt(task);
  if (promise.previous_of_owner) {
    PromiseAt(promise.previous_of_owner).next_of_owner = promise.next_of_owner;
  } else {
    first_ = promise.next_of_owner;
  }
  if (promise.next_of_owner)
    PromiseAt(promise.next_of_owner).previous_of_owner = promise.previous_of_owner;
  promise.next_of_owner = nullptr;
  promise.previous_of_owner = nullptr;
}

void Task::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    log::Error("Timed task '{}' stopped by an error: {}", name, error.what());
  } catch (...) {
    log::Error("Timed task '{}' stopped by an unknown error", name);
  }
}

std::suspend_always Task::promise_type::final_suspend() noexcept {
  if (!finished && !cancelled && scheduler) scheduler->Ended();
  finished = true;
  return {};
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Task::Handle handle) const noexcept {
  Task::promise_type& task = handle.promise();
  task.scheduler->SetWait(task, TaskWait::kSeconds, seconds);
}

void NextFrame::await_suspend(Task::Handle handle) const noexcept {
  Task::promise_type& task = handle.promise();
  task.scheduler->SetWait(task, TaskWait::kFrame);
}

void EndOfFrame::await_suspend(Task::Handle handle) const noexcept {
  Task::promise_type& task = handle.promise();
  task.scheduler->SetWait(task, TaskWait::kEndOfFrame);
}

}  // namespace engine
