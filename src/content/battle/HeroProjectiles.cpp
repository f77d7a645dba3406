/*
 * Turns a hero's entry in HeroKinds into a function that fits out an empty object as that hero's
 * projectile. The function runs once for each object made and looks the entry up again by index,
 * so it carries nothing but the number. The body, collider, picture and weapon all go on the root
 * itself; a child object is added only for a shifted centre of mass.
 */
#include "content/battle/HeroProjectiles.h"

#include <string>

#include "content/battle/CollisionLayers.h"
#include "content/battle/HeroKinds.h"
#include "game/combat/BOOM_weapon.h"
#include "game/combat/Fiona_weapon.h"
#include "game/combat/Maximus_weapon.h"
#include "game/combat/Morgana_weapon.h"
#include "game/combat/Odi_weapon.h"
#include "game/combat/Olaf_weapon.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"

namespace gatehold::content {

namespace {

// Each hero has a weapon class of its own, and the caller sees it only as a Weapon. The cases
// follow the order of the table in HeroKinds; the last hero, 5, comes through the default.
Weapon& AddWeaponOfHero(int hero, engine::SceneObject& root) {
  switch (hero) {
    case 0:
      return root.AddComponent<Olaf_weapon>();  // its RotatePower left 0: the class's default
    case 1:
      return root.AddComponent<Odi_weapon>();
    case 2:
      return root.AddComponent<Fiona_weapon>();
    case 3:
      return root.AddComponent<Morgana_weapon>();
    case 4:
      return root.AddComponent<Maximus_weapon>();
    default:
      return root.AddComponent<BOOM_weapon>();
  }
}

// A radius above zero chooses the disc; otherwise the box is used, so an entry in HeroKinds must
// fill in one of the two. Layer and mask are set the same way for both shapes.
void AddCollider(const HeroKind& kind, engine::SceneObject& root) {
  engine::Collider* collider = nullptr;
  if (kind.collider_radius > 0.0f) {
    collider = &root.AddComponent<engine::CircleCollider>(kind.collider_radius);
  } else {
    collider = &root.AddComponent<engine::BoxCollider>(kind.collider_box);
  }
  collider->set_layer(layers::kHeroProjectiles);
  collider->set_mask(layers::kHeroProjectileMask);
}

}  // namespace

engine::ObjectTemplate ProjectileTemplate(int hero) {
  return [hero](engine::SceneObject& root) {
    const HeroKind& kind = HeroKindOf(hero);
    root.set_tag("Weapon");
    // Only a projectile that stays still in flight, the sling's, has its rotation locked here;
    // spinning and nose-first ones must remain free to turn.
    root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.type = engine::BodyType::kDynamic,
                                  .mass = kind.body.mass,
                                  .gravity_scale = kind.body.gravity_scale,
                                  .linear_drag = kind.body.linear_drag,
                                  .angular_drag = kind.angular_drag,
                                  .bullet = true,
                                  .fixed_rotation = kind.turn == ProjectileTurn::kStill});
    AddCollider(kind, root);
    auto& sprite = root.AddComponent<engine::Sprite>(
        "projectiles/" + std::string(kind.file) + ".svg", kind.projectile_size.x);
    sprite.height = kind.projectile_size.y;
    sprite.sorting_layer = kProjectileSortingLayer;

    Weapon& weapon = AddWeaponOfHero(hero, root);
    // Without an audio system the projectile is still built in full, and its hit sound keeps the
    // default.
    if (auto* audio = root.runtime().FindSystem<engine::AudioSystem>())
      weapon.Hit_Sound = audio->FindClip(kind.hit_clip);
    // The child marks the point in the projectile's own space, so it moves and turns with it. A
    // zero offset means no child and leaves the weapon's `center_mass` handle as it was.
    if (kind.center_of_mass != engine::Vec2{}) {
      engine::SceneObject& point = root.runtime().CreateObject("center_mass", &root);
      point.set_local_position(kind.center_of_mass);
      weapon.center_mass = engine::HandleOf(point);
    }
  };
}

}  // namespace gatehold::content
