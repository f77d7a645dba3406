#include "platform/TaskScheduler.h"

#include <algorithm>

#include "platform/Clock.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (Task::Handle handle : tasks_) handle.destroy();
}

double TaskScheduler::now() const {
  return clock_.time();
}

void TaskScheduler::Start(Component& owner, std::string_view name, Task task) {
  if (!task.valid()) return;
  Task::Handle handle = task.Release();
  Task::promise_type& promise = handle.promise();
  promise.scheduler = this;
  promise.owner = &owner;
  promise.name.assign(name);
  tasks_.push_back(handle);
  Resume(promise);
}

void TaskScheduler::Resume(Task::promise_type& task) {
  task.wait = TaskWait::kNone;
  task.running = true;
  Task::Handle::from_promise(task).resume();
  task.running = false;
}

void TaskScheduler::Stop(const Component& owner, std::string_view name) {
  for (Task::Handle handle : tasks_) {
    Task::promise_type& task = handle.promise();
    if (task.owner == &owner && (name.empty() || task.name == name)) task.cancelled = true;
  }
}

void TaskScheduler::StopAll(const Component& owner) {
  Stop(owner, {});
}

bool TaskScheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](Task::Handle handle) {
    const Task::promise_type& task = handle.promise();
    return task.owner == &owner && task.name == name && Live(task);
  });
}

size_t TaskScheduler::running_count() const {
  return std::count_if(tasks_.begin(), tasks_.end(),
                       [](Task::Handle handle) { return Live(handle.promise()); });
}

void TaskScheduler::ResumeFrameWaits() {
  // Frame times summed in floating point fall a hair short of exact multiples; a wait of 0.5 s
  // at 60 frames a second must end on the 30th frame, not the 31st.
  constexpr double kTolerance = 1e-6;
  double time = clock_.time() + kTolerance;
  // Tasks started while resuming are appended and wait for the next frame.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    Task::promise_type& task = tasks_[i].promise();
    if (!Live(task) || task.running || task.wait_set_frame >= frame_) continue;
    bool due = (task.wait == TaskWait::kFrame) ||
               (task.wait == TaskWait::kSeconds && time >= task.wake_time);
    if (due) Resume(task);
  }
}

void TaskScheduler::ResumeEndOfFrameWaits() {
  // Each task is visited once, so a task that waits for the end of the frame again here, or one
  // started here, waits for the end of the next frame.
  size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    Task::promise_type& task = tasks_[i].promise();
    if (!Live(task) || task.running || task.wait != TaskWait::kEndOfFrame) continue;
    Resume(task);
  }
}

void TaskScheduler::Collect() {
  auto ended = [](Task::Handle handle) {
    const Task::promise_type& task = handle.promise();
    if (Live(task) || task.running) return false;
    handle.destroy();
    return true;
  };
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), ended), tasks_.end());
}

}  // namespace engine
