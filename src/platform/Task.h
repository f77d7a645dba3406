#pragma once

#include <coroutine>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/OwnedTasks.h"

namespace engine {

class Component;
class TaskScheduler;

// A task's name, kept inside the task so that starting one never reaches the heap. Names are
// short identifiers ("Attack_cor", "RegenerateHealth"); a longer one is cut to fit.
class TaskName {
 public:
  static constexpr size_t kCapacity = 47;

  void assign(std::string_view name) {
    size_ = static_cast<unsigned char>(name.size() < kCapacity ? name.size() : kCapacity);
    name.copy(text_, size_);
  }
  operator std::string_view() const { return {text_, size_}; }
  bool operator==(std::string_view other) const { return std::string_view(*this) == other; }

 private:
  char text_[kCapacity] = {};
  unsigned char size_ = 0;
};

// What a suspended task waits for.
enum class TaskWait { kNone, kSeconds, kFrame, kEndOfFrame };

// A timed task: a coroutine that a component starts by name and that runs over several frames.
//
//   engine::Task Blink() {
//     while (true) { Toggle(); co_await engine::WaitSeconds(0.5f); }
//   }
//   StartTask("Blink", Blink());
//
// The task's first step runs at once, up to its first wait. It ends when its body returns, when
// it is stopped by name, or when its object is deactivated or removed; a task that has ended is
// never resumed again.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from a recycling pool so that starting tasks in battle does not
    // reach the heap once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);

    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;  // cleared when the owner goes first
    // The owner's other tasks (OwnedTasks), by their coroutines' addresses.
    void* next_of_owner = nullptr;
    void* previous_of_owner = nullptr;
    TaskName name;
    size_t slot = 0;  // this task's entry in its scheduler
    bool finished = false;
    bool cancelled = false;
    bool running = false;
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }

 private:
  explicit Task(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// co_await WaitSeconds(s): resume once s seconds of game-clock time have passed (never in the
// frame the wait began). At time scale 0 the wait stands still.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame, after the each-frame hooks. It runs at time
// scale 0 too.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resume at the end of this frame, after drawing.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
