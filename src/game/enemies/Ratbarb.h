#pragma once

#include <memory>
#include <string_view>

#include "game/enemies/BigBoss.h"

namespace gatehold {

// The armoured boss, first in the rotation. A hit on its armour does 1 (before the critical
// roll); its weak parts (objects of their own with a PartCollider) take the hero's full damage.
// The armour stays solid while it dies, so hits go on arriving: they lower its health and show
// their numbers, but its death and its reward come once per launch.
class Ratbarb : public BigBoss {
 public:
  static constexpr int kArmorDamage = 1;

  static BossValues ValuesFor(int M) {
    if (M == 1) return {100, 50, 200, 20, 1.0f, -2.15f, 1.7f};
    return {150 * M, 80 * M, 450 * M, 40 * M, 1.0f, -2.15f, 1.7f};
  }

  // The armoured body: every collider of the boss's own object. It stays solid, so BigBoss's
  // `me` goes unused.
  engine::Handle<engine::Collider> armor;
  std::shared_ptr<const engine::AudioClip> Armor_Sound;

  Ratbarb();

  // Launch without the collider step: the values of this moment's M, whole again, and the walk.
  void Become_Normal() override;
  void TakeDmg(int dm) override;
  void Inactive() override;
  // A hit on the armour, and its sound.
  void ArmorHit();
  // A hit of the hero's full damage.
  void DetailHit();
  bool dead_now() const { return dead; }

  void OnContact(const engine::Contact& contact) override;

  BossValues ValuesAt(int M) const override { return ValuesFor(M); }
  std::string_view kind() const override { return "Ratbarb"; }

 private:
  bool dead = false;
};

}  // namespace gatehold
