#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace gatehold {

class Ratbarb;

// One weak part of a Ratbarb, on an object of its own with its own collider: a hero projectile
// that touches it does the boss the hero's full damage, with its own critical roll.
class PartCollider : public engine::Component {
 public:
  engine::Handle<Ratbarb> ratbi;  // setting: the boss it belongs to

  void OnContact(const engine::Contact& contact) override;
};

}  // namespace gatehold
