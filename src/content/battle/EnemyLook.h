#pragma once

#include <string_view>

#include "platform/Vec2.h"

namespace gatehold::content {

// How one kind of enemy or boss looks, moves and sounds: what its template and its animation
// controller are made from. Sizes are world units.
struct EnemyLook {
  std::string_view kind;  // the class name; also the last part of the template's path
  std::string_view picture;
  std::string_view attack_picture;  // swapped in at the blow
  engine::Vec2 picture_size;
  bool flies = false;          // a flier's picture is pivoted at its centre, a walker's at its feet
  float figure_height = 1.0f;  // of the figure itself, inside the picture
  engine::Vec2 body_size;      // the collider
  float walk_period = 0.6f;    // one step (or wing beat)
  float walk_bob = 0.05f;
  float attack_seconds = 0.8f;   // shorter than the attack period, so no trigger waits
  float blow_at = 0.4f;          // seconds into the attack
  float strike_degrees = 15.0f;  // forward lean at the blow (forward is to the left)
  float lunge = 0.2f;            // forward reach at the blow
  float dive = 0.0f;             // a flier's drop at the blow
  std::string_view attack_clip = {};  // none for the ranged kinds: their projectiles sound instead
  std::string_view death_clip;
  std::string_view blow_operation = "DoDmg";  // what the attack calls at the blow (or the throw)
  // Also called with the blow and as the death begins, when set (the witch boss's SpawnBeast).
  std::string_view summon_operation = {};
};

}  // namespace gatehold::content
