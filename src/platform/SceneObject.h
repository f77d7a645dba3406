#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {

class Runtime;

// An object of the scene: a name, a tag, a place in the hierarchy, a transform, an active flag
// and components. Objects are made and removed through the runtime, which owns them.
class SceneObject {
 public:
  SceneObject(Runtime& runtime, std::string name, unsigned long long id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Runtime& runtime() const { return runtime_; }
  unsigned long long id() const { return id_; }
  // Made under Runtime::InterfaceOnly: no part of the game's state.
  bool interface_only() const { return interface_only_; }
  const Lifetime& lifetime() const { return lifetime_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Hierarchy. A new parent keeps the object's world position unless `keep_world` is false.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  void SetParent(SceneObject* parent, bool keep_world = true);
  SceneObject* FindChild(std::string_view name) const;  // direct children, then deeper
  SceneObject& root();

  // Transform: local values are relative to the parent; world values are in the scene.
  Vec2 local_position() const { return local_position_; }
  void set_local_position(Vec2 position);
  float local_rotation() const { return local_rotation_; }  // degrees, counter-clockwise
  void set_local_rotation(float degrees);
  Vec2 local_scale() const { return local_scale_; }
  void set_local_scale(Vec2 scale);

  Vec2 position() const;
  void set_position(Vec2 world);
  float rotation() const;
  void set_rotation(float world_degrees);
  Vec2 scale() const;  // the product of the scales up the hierarchy
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Set from a count the runtime keeps, so it grows whenever this object's own transform is
  // set and is larger than every version given before; bodies use it to notice a teleport.
  unsigned long long transform_version() const { return transform_version_; }
  // The latest of the versions up the hierarchy: it grows with every change that can move the
  // object in the world, a new parent included.
  unsigned long long world_transform_version() const;

  // Activity: active in the scene only when it and all its parents are active.
  bool active_self() const { return active_self_; }
  bool active() const { return active_in_scene_; }
  void SetActive(bool active);

  bool survives_scene_change() const { return survives_scene_change_; }
  bool pending_removal() const { return pending_removal_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    Attach(std::move(owned), HooksOf<T>(), kHookCallsOf<T>, TypeIdOf<T>());
    return component;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (T* typed = component->As<T>()) return typed;
    return nullptr;
  }

  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_)
      if (T* typed = component->As<T>()) out.push_back(typed);
  }

  // This object first, then its descendants depth first; inactive ones too.
  template <typename T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (SceneObject* child : children_)
      if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out) const {
    GetComponents(out);
    for (SceneObject* child : children_) child->GetComponentsInChildren(out);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls a named operation on every component that registered it; false when none had it.
  bool CallOperation(std::string_view name);

 private:
  friend class Runtime;

  void Attach(std::unique_ptr<Component> component, unsigned char hooks, const HookCalls& calls,
              TypeId class_id);
  void RefreshActivity();
  // Pending removal: removed itself, or under a parent that is.
  void RefreshRemovalMark();
  void TellParentChanged();
  void Born();
  void TouchTransform();

  Runtime& runtime_;
  unsigned long long id_;
  bool interface_only_ = false;
  Lifetime lifetime_;
  std::string name_;
  std::string tag_ = "Untagged";
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 local_position_;
  float local_rotation_ = 0.0f;
  Vec2 local_scale_{1.0f, 1.0f};
  unsigned long long transform_version_ = 0;

  bool active_self_ = true;
  bool active_in_scene_ = false;
  bool born_ = false;
  bool survives_scene_change_ = false;
  bool removal_requested_ = false;
  bool pending_removal_ = false;
};

}  // namespace engine
