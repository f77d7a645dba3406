/*
 * Keeps a tree of scene objects consistent as it changes. World transforms are not stored: they
 * are worked out on demand from local values by recursing up the parents. Activity and removal
 * marks work the other way, cached in each object and pushed down to the children. Transform
 * setters end in a stamp from the runtime's shared counter, so readers can notice movement without
 * comparing values.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name, unsigned long long id)
    : runtime_(runtime), id_(id), name_(std::move(name)) {}

// Popping from the back destroys components in the reverse of their attachment order.
SceneObject::~SceneObject() {
  // Components go first, while the object they point to is still whole.
  while (!components_.empty()) components_.pop_back();
}

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned char hooks,
                         const HookCalls& calls, TypeId class_id) {
  component->object_ = this;
  component->runtime_ = &runtime_;
  component->casts_ = &runtime_.casts_;
  component->class_id_ = class_id;
  component->hooks_ = hooks;
  component->hook_calls_ = &calls;
  runtime_.casts_.Prepare(class_id);
  // Taken before the move empties the pointer; the component keeps its heap address however the
  // vector grows.
  Component& added = *component;
  components_.push_back(std::move(component));
  runtime_.ComponentAdded(added);
}

void SceneObject::SetParent(SceneObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // Starting at the new parent itself also refuses an object as its own parent; null skips the
  // loop and makes a root.
  for (SceneObject* up = parent; up; up = up->parent_) {
    if (up == this) {
      log::Error("'{}' cannot become a child of its own descendant '{}'", name_, parent->name_);
      return;
    }
  }
  // Read before relinking, since both depend on the old parent. World scale is not kept.
  Vec2 world_position = position();
  float world_rotation = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    set_position(world_position);
    set_rotation(world_rotation);
  }
  // Needed when `keep_world` is false: local values stay, yet the world place may change.
  TouchTransform();
  // Must precede RefreshActivity, which reads the mark.
  RefreshRemovalMark();
  RefreshActivity();
  TellParentChanged();
}

void SceneObject::TellParentChanged() {
  // Hooks may add components or children; index over whatever is there now.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnParentChanged();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TellParentChanged();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_)
    if (child->name_ == name) return child;
  // Finishes one child's subtree before the next, so a deep match under an early child beats a
  // shallower one under a later child.
  for (SceneObject* child : children_)
    if (SceneObject* found = child->FindChild(name)) return found;
  return nullptr;
}

SceneObject& SceneObject::root() {
  SceneObject* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

void SceneObject::set_local_position(Vec2 position) {
  local_position_ = position;
  TouchTransform();
}

void SceneObject::set_local_rotation(float degrees) {
  local_rotation_ = degrees;
  TouchTransform();
}

void SceneObject::set_local_scale(Vec2 scale) {
  local_scale_ = scale;
  TouchTransform();
}

void SceneObject::TouchTransform() {
  transform_version_ = ++runtime_.transform_changes_;
}

// With an own stamp of 4 and a parent's of 9, the result is 9.
unsigned long long SceneObject::world_transform_version() const {
  unsigned long long latest = transform_version_;
  for (const SceneObject* up = parent_; up; up = up->parent_)
    latest = std::max(latest, up->transform_version_);
  return latest;
}

// Scales, rotates, then shifts: (1, 0) with scale (2, 2), rotation 90 and position (5, 0) gives
// about (5, 2) in the parent.
Vec2 SceneObject::TransformPoint(Vec2 local) const {
  Vec2 in_parent = local_position_ +
                   Rotated({local.x * local_scale_.x, local.y * local_scale_.y}, local_rotation_);
  return parent_ ? parent_->TransformPoint(in_parent) : in_parent;
}

Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  Vec2 in_parent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 turned = Rotated(in_parent - local_position_, -local_rotation_);
  // An axis scaled to zero has no inverse; it yields 0 instead of dividing by zero.
  auto divide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
  return {divide(turned.x, local_scale_.x), divide(turned.y, local_scale_.y)};
}

Vec2 SceneObject::position() const {
  return parent_ ? parent_->TransformPoint(local_position_) : local_position_;
}

void SceneObject::set_position(Vec2 world) {
  set_local_position(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float SceneObject::rotation() const {
  return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_;
}

// Under a parent at 30 degrees, a world 90 is stored as a local 60; angles are not wrapped.
void SceneObject::set_rotation(float world_degrees) {
  set_local_rotation(parent_ ? world_degrees - parent_->rotation() : world_degrees);
}

Vec2 SceneObject::scale() const {
  if (!parent_) return local_scale_;
  Vec2 above = parent_->scale();
  return {above.x * local_scale_.x, above.y * local_scale_.y};
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActivity();
}

void SceneObject::RefreshActivity() {
  bool should =
      born_ && !pending_removal_ && active_self_ && (!parent_ || parent_->active_in_scene_);
  if (should != active_in_scene_) {
    active_in_scene_ = should;
    runtime_.ObjectActivityChanged(*this, should);
  }
  // Hooks may change the hierarchy; index over whatever is there now.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivity();
}

void SceneObject::RefreshRemovalMark() {
  bool pending = removal_requested_ || (parent_ && parent_->pending_removal_);
  // An unchanged mark ends the descent, because the children's marks depend on nothing else above
  // them.
  if (pending == pending_removal_) return;
  pending_removal_ = pending;
  if (pending) runtime_.removals_pending_ = true;
  for (SceneObject* child : children_) child->RefreshRemovalMark();
}

// Applies RefreshActivity's test with `born_` now true, but can only activate, and does not visit
// children.
void SceneObject::Born() {
  born_ = true;
  bool should = !pending_removal_ && active_self_ && (!parent_ || parent_->active_in_scene_);
  if (should && !active_in_scene_) {
    active_in_scene_ = true;
    runtime_.ObjectActivityChanged(*this, true);
  }
}

bool SceneObject::CallOperation(std::string_view name) {
  bool called = false;
  // `|=` does not short-circuit, so later components are still called after one succeeds.
  for (size_t i = 0; i < components_.size(); ++i) called |= components_[i]->CallOperation(name);
  return called;
}

}  // namespace engine
