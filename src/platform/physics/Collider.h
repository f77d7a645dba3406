#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/physics/ShapeSink.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;

// Collision layers: a collider is on the layers of `layer` and touches colliders whose layers
// meet its `mask` (and whose mask meets its layer).
inline constexpr uint16_t kDefaultLayer = 0x0001;
inline constexpr uint16_t kAllLayers = 0xFFFF;

// The shape of an object for physics. It belongs to the nearest RigidBody up the hierarchy (its
// own object's first); an object with none above it gets a static body of its own that follows
// the object wherever it is put.
//
// A non-solid collider takes part in no contact at all; it is solid again when set so. A sensor
// reports the contacts it begins but pushes nothing. A collider on an inactive object is out of
// the world until the object is active again.
//
// Shape settings may be changed at any time; the shapes are rebuilt at once. The collider's
// shapes follow its object's transform relative to the body (position, rotation and scale).
class Collider : public Component {
 public:
  ~Collider() override;

  Vec2 offset() const { return offset_; }
  void set_offset(Vec2 offset);

  bool solid() const { return solid_; }
  void set_solid(bool solid);
  bool sensor() const { return sensor_; }
  void set_sensor(bool sensor);

  uint16_t layer() const { return layer_; }
  uint16_t mask() const { return mask_; }
  void set_layer(uint16_t layer_bits);
  void set_mask(uint16_t mask_bits);

  float friction() const { return friction_; }
  void set_friction(float friction);
  float restitution() const { return restitution_; }
  void set_restitution(float restitution);
  // Only the shares of the body's mass depend on it: a RigidBody's mass is set as a whole.
  float density() const { return density_; }
  void set_density(float density);

  // The RigidBody this collider belongs to; nullptr for a collider with a static body of its own
  // or one not (yet) in a world.
  RigidBody* attached_body() const { return owner_; }
  // True once the collider has shapes in the world (it may still be non-solid or inactive).
  bool in_world() const { return !fixtures_.empty(); }

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 protected:
  // Describes the shapes in the object's local space, before `offset`.
  virtual void Describe(ShapeSink& sink) const = 0;
  // Call when a shape setting changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  // What the shapes were built from: the transforms between the collider's object and the body's
  // (by their versions, so a body that moves does not count) and the scale.
  struct RelativePose {
    unsigned long long versions = 0;
    Vec2 scale;
    bool operator==(const RelativePose&) const = default;
  };

  void TryAttach();
  void AttachTo(RigidBody& body);
  void MakeOwnBody();
  void Detach();
  // The owner's body is going away: drop the shapes and wait for another body.
  void LoseBody();
  void BuildFixtures();
  void DestroyFixtures();
  void RefreshFilter();
  void RefreshMaterial();
  // Between steps: an own body follows its object; shapes on another object's body follow the
  // collider's place relative to that body.
  void SyncBeforeStep();
  RelativePose CurrentRelativePose() const;
  bool Participates() const;

  PhysicsWorld* world_ = nullptr;
  uint32_t slot_ = 0;
  RigidBody* owner_ = nullptr;
  b2Body* body_ = nullptr;
  bool own_body_ = false;
  std::vector<b2Fixture*> fixtures_;
  RelativePose built_pose_;
  // The world transform version at the last sync, when the body and shapes matched the object.
  unsigned long long checked_version_ = 0;
  Vec2 own_body_position_;
  float own_body_rotation_ = 0.0f;

  Vec2 offset_;
  bool solid_ = true;
  bool sensor_ = false;
  uint16_t layer_ = kDefaultLayer;
  uint16_t mask_ = kAllLayers;
  float friction_ = 0.2f;
  float restitution_ = 0.0f;
  float density_ = 1.0f;
};

}  // namespace engine
