#pragma once

#include <string>
#include <utility>

#include "platform/Handle.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace gatehold::app {

// An object that a scene builds with itself, asked after by name every frame: looked up once per
// scene load (among the inactive objects too) and then watched through a handle, rather than
// searched for among all objects each frame.
class WatchedObject {
 public:
  explicit WatchedObject(std::string name) : name_(std::move(name)) {}

  // The object while it is active in the scene, as Runtime::Find gives it; else nullptr.
  engine::SceneObject* Active(const engine::Runtime& runtime);

 private:
  std::string name_;
  engine::Handle<engine::SceneObject> object_;
  unsigned long long looked_in_load_ = 0;  // scene loads are counted from 1
};

}  // namespace gatehold::app
