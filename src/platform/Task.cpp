#include "platform/Task.h"

#include <array>
#include <exception>
#include <new>

#include "platform/Log.h"
#include "platform/TaskScheduler.h"

namespace engine {

namespace {

// Free lists of coroutine frames by size class. Frames are recycled, never returned to the
// heap, so a battle that keeps starting the same kinds of task stops allocating once warm.
// One pool per thread: runtimes on several threads never share one, and runtimes taking turns on
// one thread share only recycled memory.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

  void* Allocate(std::size_t size) {
    std::size_t index = ClassOf(size);
    if (index >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = free_[index]) {
      free_[index] = frame->next;
      return frame;
    }
    return ::operator new((index + 1) * kGranule);
  }

  void Release(void* memory, std::size_t size) {
    std::size_t index = ClassOf(size);
    if (index >= kClasses) {
      ::operator delete(memory);
      return;
    }
    auto* frame = static_cast<FreeFrame*>(memory);
    frame->next = free_[index];
    free_[index] = frame;
  }

  ~FramePool() {
    for (FreeFrame*& head : free_) {
      while (head) {
        FreeFrame* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
  std::array<FreeFrame*, kClasses> free_{};
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
  return Pool().Allocate(size);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) {
  Pool().Release(frame, size);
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
