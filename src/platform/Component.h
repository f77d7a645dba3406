#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Action.h"
#include "platform/Handle.h"
#include "platform/OwnedTasks.h"
#include "platform/TypeCasts.h"

namespace engine {

struct Contact;
class Gui;
class StateHasher;
class Runtime;
class SceneObject;
class Task;

// The per-frame hooks a component class overrides; the runtime calls only those.
enum ComponentHooks : unsigned char {
  kFrameHook = 1,
  kPhysicsHook = 2,
  kGuiHook = 4,
};

// Which per-frame hooks T overrides, from the type of its hooks' member pointers: a hook that no
// class between Component and T declares again still has Component's type. A hook that cannot
// be named here (declared private or protected) counts as overridden.
template <typename T>
constexpr unsigned char HooksOf();

// How the runtime calls a class's each-frame and each-physics-step hooks: through a function
// made for the class that calls the hook by its qualified name, so the hook's body is compiled
// into it and a pass over thousands of components reads no virtual table.
class Component;
using HookCall = void (*)(Component&);
struct HookCalls {
  HookCall frame = nullptr;
  HookCall physics = nullptr;
};

// A piece of behaviour attached to one scene object. Override the hooks you need; the runtime
// calls them only while the object is active in the scene:
// - OnCreated: once, the first time the object is active in the scene (at once for an object
//   made active, at its first activation for one made inactive), after the content has set the
//   component's settings.
// - OnActivated / OnDeactivated: each time the object becomes active or inactive in the scene;
//   OnActivated follows OnCreated. Deactivation stops the component's timed tasks.
// - OnFirstFrame: once, at the start of the first frame in which the object is active; before
//   the first OnFrame, and also at time scale 0.
// - OnPhysicsStep: at each fixed physics step (0.02 s of game time), before the world steps.
// - OnFrame: once per frame.
// - OnContact: after a physics step, for each contact that began in it.
// - OnGui: in the immediate-mode GUI pass, after everything else has been drawn.
// - OnParentChanged: when the object or one of its ancestors has been given a new parent.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const { return *runtime_; }
  // Whether its object is active in the scene (and not on its way out).
  bool active() const { return active_; }

  // Handles watch this; see HandleOf below.
  const Lifetime& lifetime() const { return lifetime_; }

  // The class it was made as (see TypeIdOf).
  TypeId class_id() const { return class_id_; }
  // This component as a T (its own class or one of its bases), or nullptr: a table look-up,
  // never a search of the RTTI once the pair of classes has been met.
  template <typename T>
  T* As() {
    return casts_->Cast<T>(this, class_id_);
  }
  template <typename T>
  const T* As() const {
    return casts_->Cast<const T>(this, class_id_);
  }

  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnContact(const Contact&) {}
  virtual void OnGui(Gui&) {}
  virtual void OnParentChanged() {}
  // Adds the component's own game values (health, stamina, counters) to a hash of the game's
  // state; the runtime hashes transforms and activity itself.
  virtual void HashState(StateHasher&) const {}

  // Timed tasks, by name. Starting one on an inactive object logs a warning and does nothing.
  void StartTask(std::string_view name, Task task);
  void StopTask(std::string_view name);
  void StopAllTasks();
  bool IsTaskRunning(std::string_view name) const;

  // Operations that animations and delayed calls reach by name.
  void RegisterOperation(std::string name, Action operation);
  bool HasOperation(std::string_view name) const;
  // Runs the operation; false when this component has none of that name.
  bool CallOperation(std::string_view name);
  // Calls the operation by name after `seconds` of game-clock time; the call is a timed task
  // named after the operation, so it ends with the object's deactivation like any other.
  void CallAfter(std::string_view name, float seconds);
  void CancelCall(std::string_view name) { StopTask(name); }

  // The scheduler's record of this component's tasks: their coroutines' addresses.
  const OwnedTasks& task_handles() const { return tasks_; }
  void RememberTask(void* task) { tasks_.Add(task); }
  void ForgetTask(void* task) { tasks_.Remove(task); }

 private:
  friend class SceneObject;
  friend class Runtime;

  Task DelayedCall(std::string name, float seconds);

  struct Operation {
    std::string name;
    Action run;
  };

  // What the frame's passes read of every component comes last, just before the fields of its
  // class, which the hooks read next: a pass over many components then mostly meets one cache
  // line of each.
  Lifetime lifetime_;
  std::vector<Operation> operations_;
  OwnedTasks tasks_;
  const HookCalls* hook_calls_ = nullptr;
  unsigned long long serial_ = 0;  // order of adding, in which first frames run
  SceneObject* object_ = nullptr;
  const TypeCasts* casts_ = nullptr;
  Runtime* runtime_ = nullptr;
  TypeId class_id_ = 0;
  bool active_ = false;
  unsigned char hooks_ = 0;
  bool created_ = false;
  bool activated_ = false;  // heard OnActivated and not yet OnDeactivated
  bool started_ = false;
  bool first_frame_queued_ = false;
};

template <typename T>
constexpr unsigned char HooksOf() {
  unsigned char hooks = 0;
  if constexpr (requires { &T::OnFrame; }) {
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kFrameHook;
  } else {
    hooks |= kFrameHook;
  }
  if constexpr (requires { &T::OnPhysicsStep; }) {
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) hooks |= kPhysicsHook;
  } else {
    hooks |= kPhysicsHook;
  }
  if constexpr (requires { &T::OnGui; }) {
    if (!std::is_same_v<decltype(&T::OnGui), void (Component::*)(Gui&)>) hooks |= kGuiHook;
  } else {
    hooks |= kGuiHook;
  }
  return hooks;
}

// T is the class the component was made as, so a call of T's hook by its qualified name is the
// call the virtual table would make. One that cannot be named here goes through the table.
template <typename T>
void CallFrameHook(Component& component) {
  if constexpr (requires(T & typed) { typed.T::OnFrame(); }) {
    static_cast<T&>(component).T::OnFrame();
  } else {
    component.OnFrame();
  }
}
template <typename T>
void CallPhysicsHook(Component& component) {
  if constexpr (requires(T & typed) { typed.T::OnPhysicsStep(); }) {
    static_cast<T&>(component).T::OnPhysicsStep();
  } else {
    component.OnPhysicsStep();
  }
}
template <typename T>
inline constexpr HookCalls kHookCallsOf{&CallFrameHook<T>, &CallPhysicsHook<T>};

// A weak handle to a component (or scene object), typed as it is passed.
template <typename T>
Handle<T> HandleOf(T& target) {
  return target.lifetime().HandleTo(&target);
}
template <typename T>
Handle<T> HandleOf(T* target) {
  return target ? HandleOf(*target) : Handle<T>();
}

}  // namespace engine
