/*
 * Gives a component its timed tasks and its operations called by name. The tasks are kept by the
 * runtime's scheduler under the component and a name, the operations in a list of the component's
 * own. CallAfter joins the two with a task that waits and then calls the operation.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/TaskScheduler.h"

namespace engine {

Component::~Component() {
  // Without an object there is no runtime to reach, hence the test of object_ first.
  if (object_ && !tasks_.empty()) object_->runtime().tasks().Orphan(*this);
}

void Component::StartTask(std::string_view name, Task task) {
  if (!active()) {
    log::Warning("Timed task '{}' not started: '{}' is inactive", name, object_->name());
    return;
  }
  runtime().tasks().Start(*this, name, std::move(task));
}

void Component::StopTask(std::string_view name) {
  if (!name.empty()) runtime().tasks().Stop(*this, name);
}

void Component::StopAllTasks() {
  runtime().tasks().StopAll(*this);
}

bool Component::IsTaskRunning(std::string_view name) const {
  return runtime().tasks().IsRunning(*this, name);
}

void Component::RegisterOperation(std::string name, Action operation) {
  auto same = [&](const Operation& existing) { return existing.name == name; };
  auto found = std::find_if(operations_.begin(), operations_.end(), same);
  if (found != operations_.end()) {
    // Registering a name again replaces its operation, so names stay unique and the first match in
    // CallOperation is the only one.
    found->run = std::move(operation);
  } else {
    operations_.push_back({std::move(name), std::move(operation)});
  }
}

bool Component::HasOperation(std::string_view name) const {
  return std::any_of(operations_.begin(), operations_.end(),
                     [&](const Operation& operation) { return operation.name == name; });
}

bool Component::CallOperation(std::string_view name) {
  for (const Operation& operation : operations_) {
    if (operation.name == name) {
      operation.run();
      return true;
    }
  }
  return false;
}

void Component::CallAfter(std::string_view name, float seconds) {
  if (!HasOperation(name)) {
    log::Warning("No operation '{}' on '{}' to call later", name, object_->name());
    return;
  }
  // The task gets its own copy of the name, since it outlives this call and perhaps the text that
  // `name` views.
  StartTask(name, DelayedCall(std::string(name), seconds));
}

Task Component::DelayedCall(std::string name, float seconds) {
  co_await WaitSeconds{seconds};
  // Looked up again after the wait, so an operation replaced in the meantime runs in its new form.
  CallOperation(name);
}

}  // namespace engine
