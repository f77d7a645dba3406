#pragma once

#include <functional>

namespace engine {

class Runtime;
class SceneObject;

// Builds the objects of an object template under `root` (already named after the template).
class ObjectTemplate : public std::function<void(SceneObject& root)> {
 public:
  using function::function;
};

// Builds a scene's objects.
class SceneBuilder : public std::function<void(Runtime& runtime)> {
 public:
  using function::function;
};

}  // namespace engine
