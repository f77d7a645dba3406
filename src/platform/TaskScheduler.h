#pragma once

#include <string_view>
#include <vector>

#include "platform/Task.h"

namespace engine {

class Clock;

// Owns every running task of a runtime and resumes them at their points of the frame.
class TaskScheduler {
 public:
  explicit TaskScheduler(const Clock& clock) : clock_(clock) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void Start(Component& owner, std::string_view name, Task task);
  // Stops every task of `owner` with that name (all of them for an empty name).
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  size_t running_count() const;

  void BeginFrame(unsigned long long frame) { frame_ = frame; }
  // Timed waits that are over and waits for one frame.
  void ResumeFrameWaits();
  void ResumeEndOfFrameWaits();
  // Destroys tasks that have ended.
  void Collect();

  // The frame and time that the awaitables stamp on a task.
  unsigned long long frame() const { return frame_; }
  double now() const;

 private:
  void Resume(Task::promise_type& task);
  static bool Live(const Task::promise_type& task) { return !task.finished && !task.cancelled; }

  const Clock& clock_;
  std::vector<Task::Handle> tasks_;
  unsigned long long frame_ = 0;
};

}  // namespace engine
