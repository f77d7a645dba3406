#include "platform/TaskScheduler.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Component.h"

namespace engine {

TaskScheduler::~TaskScheduler() {
  for (Entry& entry : entries_) {
    Task::promise_type& task = entry.handle.promise();
    if (task.owner) task.owner->ForgetTask(entry.handle.address());
    entry.handle.destroy();
  }
}

void TaskScheduler::Start(Component& owner, std::string_view name, Task task) {
  if (!task.valid()) return;
  Task::Handle handle = task.Release();
  Task::promise_type& promise = handle.promise();
  promise.scheduler = this;
  promise.owner = &owner;
  promise.name.assign(name);
  promise.slot = entries_.size();
  entries_.push_back({handle});
  owner.RememberTask(handle.address());
  Resume(promise.slot);
}

void TaskScheduler::Resume(size_t slot) {
  Task::Handle handle = entries_[slot].handle;
  entries_[slot].wait = TaskWait::kNone;
  Task::promise_type& task = handle.promise();
  task.running = true;
  handle.resume();  // may start tasks, and so move the table
  task.running = false;
}

void TaskScheduler::SetWait(const Task::promise_type& task, TaskWait wait, float seconds) {
  if (task.cancelled) return;  // it stopped itself: never resume it again
  Entry& entry = entries_[task.slot];
  entry.wait = wait;
  entry.set_frame = frame_;
  entry.wake_time = clock_.time() + seconds;
  if (wait == TaskWait::kSeconds) next_wake_ = std::min(next_wake_, entry.wake_time);
  frame_waits_ |= wait == TaskWait::kFrame;
  end_of_frame_waits_ |= wait == TaskWait::kEndOfFrame;
}

void TaskScheduler::Cancel(Task::promise_type& task) {
  if (!Live(task)) return;
  task.cancelled = true;
  entries_[task.slot].wait = TaskWait::kNone;
  Ended();
}

void TaskScheduler::Stop(Component& owner, std::string_view name) {
  for (void* address : owner.task_handles()) {
    Task::promise_type& task = Task::Handle::from_address(address).promise();
    if (name.empty() || task.name == name) Cancel(task);
  }
}

void TaskScheduler::Orphan(Component& owner) {
  for (void* address : owner.task_handles()) {
    Task::promise_type& task = Task::Handle::from_address(address).promise();
    Cancel(task);
    task.owner = nullptr;
  }
}

bool TaskScheduler::IsRunning(const Component& owner, std::string_view name) const {
  for (void* address : owner.task_handles()) {
    const Task::promise_type& task = Task::Handle::from_address(address).promise();
    if (task.name == name && Live(task)) return true;
  }
  return false;
}

size_t TaskScheduler::running_count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return Live(entry.handle.promise()); });
}

void TaskScheduler::ResumeFrameWaits() {
  // Frame times summed in floating point fall a hair short of exact multiples; a wait of 0.5 s
  // at 60 frames a second must end on the 30th frame, not the 31st.
  constexpr double kTolerance = 1e-6;
  double time = clock_.time() + kTolerance;
  if (!frame_waits_ && time < next_wake_) return;
  // The waits that stay are gathered anew, and those that resumed tasks set join them.
  next_wake_ = std::numeric_limits<double>::infinity();
  frame_waits_ = false;
  // Tasks started while resuming are appended and wait for the next frame. Waits begun in this
  // frame are for a later one.
  size_t count = entries_.size();
  for (size_t slot = 0; slot < count; ++slot) {
    const Entry& entry = entries_[slot];
    bool due =
        entry.set_frame < frame_ && (entry.wait == TaskWait::kFrame ||
                                     (entry.wait == TaskWait::kSeconds && time >= entry.wake_time));
    if (due) {
      Resume(slot);
    } else if (entry.wait == TaskWait::kSeconds) {
      next_wake_ = std::min(next_wake_, entry.wake_time);
    } else if (entry.wait == TaskWait::kFrame) {
      frame_waits_ = true;
    }
  }
}

void TaskScheduler::ResumeEndOfFrameWaits() {
  // Each task is visited once, so a task that waits for the end of the frame again here, or one
  // started here, waits for the end of the next frame.
  if (!end_of_frame_waits_) return;
  end_of_frame_waits_ = false;  // those the resumed tasks set again wait for the next frame's end
  size_t count = entries_.size();
  for (size_t slot = 0; slot < count; ++slot)
    if (entries_[slot].wait == TaskWait::kEndOfFrame) Resume(slot);
}

void TaskScheduler::Collect() {
  if (ended_ == 0) return;
  ended_ = 0;
  size_t kept = 0;
  for (size_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& entry = entries_[slot];
    Task::promise_type& task = entry.handle.promise();
    if (Live(task) || task.running) {
      task.slot = kept;
      entries_[kept++] = entry;
      if (!Live(task)) ++ended_;  // ended while running: collect it next time
      continue;
    }
    if (task.owner) task.owner->ForgetTask(entry.handle.address());
    entry.handle.destroy();
  }
  entries_.resize(kept);
}

}  // namespace engine
