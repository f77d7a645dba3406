#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "platform/Task.h"

namespace engine {

class Clock;

// Owns every running task of a runtime and resumes them at their points of the frame.
//
// What each task waits for is kept here, in one array in the order the tasks were started, so
// that the passes of a frame read a compact table rather than every coroutine's frame.
// Components keep the handles of their own tasks, so stopping them never searches the table.
// A pass reads the table only when a wait may be over: the earliest wake-up and whether any task
// waits for a frame or its end are kept as the waits are set.
class TaskScheduler {
 public:
  // Room for a busy battle's tasks, so the first of them do not grow the table.
  static constexpr size_t kReserved = 1024;
  explicit TaskScheduler(const Clock& clock) : clock_(clock) { entries_.reserve(kReserved); }
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void Start(Component& owner, std::string_view name, Task task);
  // Stops every task of `owner` with that name (all of them for an empty name).
  void Stop(Component& owner, std::string_view name);
  void StopAll(Component& owner) { Stop(owner, {}); }
  bool IsRunning(const Component& owner, std::string_view name) const;
  size_t running_count() const;

  void BeginFrame(unsigned long long frame) { frame_ = frame; }
  // Timed waits that are over and waits for one frame.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();
  // Destroys tasks that have ended.
  void Collect();

  // For the awaitables and the promise.
  void SetWait(const Task::promise_type& task, TaskWait wait, float seconds = 0.0f);
  void Ended() { ++ended_; }
  // A component going away: its tasks lose their owner and end.
  void Orphan(Component& owner);

 private:
  struct Entry {
    Task::Handle handle;
    TaskWait wait = TaskWait::kNone;
    unsigned long long set_frame = 0;
    double wake_time = 0.0;
  };

  void Resume(size_t slot);
  static bool Live(const Task::promise_type& task) { return !task.finished && !task.cancelled; }
  void Cancel(Task::promise_type& task);

  const Clock& clock_;
  std::vector<Entry> entries_;
  // No timed wait ends before this; a stopped task may leave it early, never late.
  double next_wake_ = std::numeric_limits<double>::infinity();
  bool frame_waits_ = false;         // some task may wait for the next frame
  bool end_of_frame_waits_ = false;  // some task may wait for the end of this frame
  unsigned long long frame_ = 0;
  size_t ended_ = 0;  // tasks that ended since the last collection
};

}  // namespace engine
