/*
 * Makes heroes from their registered templates and inspects the finished objects, from the picture
 * and launch point down to the projectiles in their pools. The first test goes through all 42
 * pairs of six heroes and levels 0 to 6, removing each hero before making the next. The second
 * asks for paths that match no template and expects null, a logged error and no hero left in the
 * scene. Templates must be registered with the runtime before either test can make anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "content/battle/CollisionLayers.h"
#include "content/battle/HeroKinds.h"
#include "content/battle/Heroes.h"
#include "game/combat/BOOM_weapon.h"
#include "game/combat/CombatLaunch.h"
#include "game/combat/Fiona_weapon.h"
#include "game/combat/Maximus_weapon.h"
#include "game/combat/Morgana_weapon.h"
#include "game/combat/Odi_weapon.h"
#include "game/combat/Olaf_weapon.h"
#include "game/combat/Shoot.h"
#include "game/combat/WeaponPoolManager.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/Sprite.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace gatehold::content {
namespace {

using testing::CombatLaunch;

TEST(HeroTemplates, EachHeroAndWeaponLevelIsTheWholeHero) {
  struct Hero {
    const char* name;
    const char* file;
    const std::type_info& weapon;
  };
  // The position in this array is the hero's index in HeroTemplatePath, LaunchPoint and
  // HeroKindOf, so the order matters. The file name is listed apart because lower case alone does
  // not give it: BOOM-BOOM becomes boom_boom.
  const Hero heroes[] = {{"Olaf", "olaf", typeid(Olaf_weapon)},
                         {"Odi", "odi", typeid(Odi_weapon)},
                         {"Fiona", "fiona", typeid(Fiona_weapon)},
                         {"Morgana", "morgana", typeid(Morgana_weapon)},
                         {"Maximus", "maximus", typeid(Maximus_weapon)},
                         {"BOOM-BOOM", "boom_boom", typeid(BOOM_weapon)}};
  CombatLaunch launch;
  engine::Runtime& runtime = launch.runtime();
  RegisterHeroTemplates(runtime);
  constexpr engine::Vec2 kFeet{-5.0f, -0.6f};
  for (int hero = 0; hero < 6; ++hero) {
    for (int level = 0; level <= 6; ++level) {
      std::string name = heroes[hero].name;
      // Spelled out by hand so that HeroTemplatePath is checked against fixed text: hero 0 at
      // level 3 gives "Prefabs/Heroe's/Olaf/Olaf_3". The apostrophe is part of the path.
      std::string path = "Prefabs/Heroe's/" + name + "/" + name + "_" + std::to_string(level);
      EXPECT_EQ(HeroTemplatePath(hero, level), path);
      engine::SceneObject* made = runtime.MakeFromTemplate(path, nullptr, kFeet);
      ASSERT_NE(made, nullptr) << path;
      EXPECT_EQ(made->tag(), "Player") << path;
      EXPECT_EQ(made->position(), kFeet);

      auto* visual = made->FindChild("Visual");
      ASSERT_NE(visual, nullptr) << path;
      EXPECT_EQ(visual->GetComponent<engine::Sprite>()->picture,
                std::string("heroes/") + heroes[hero].file + "_" + std::to_string(level) + ".svg");
      auto* animator = made->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr) << path;
      EXPECT_EQ(animator->current_state(), "Idle");

      auto* shooter = made->GetComponent<Shoot>();
      ASSERT_NE(shooter, nullptr) << path;
      EXPECT_TRUE(shooter->shoot_sound && shooter->exhaust_sound) << path;
      ASSERT_TRUE(shooter->weaponPosition) << path;
      EXPECT_EQ(shooter->weaponPosition->position(), LaunchPoint(hero, kFeet));
      ASSERT_TRUE(shooter->weapon_system) << path;

      const auto& projectiles = shooter->weapon_system->weapon_list;
      ASSERT_EQ(projectiles.size(), 3u) << path;
      for (const auto& projectile : projectiles) {
        EXPECT_EQ(projectile->tag(), "Weapon");
        EXPECT_FALSE(projectile->active_self());
        auto* weapon = projectile->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr) << path;
        // Compares the exact dynamic type, so a class derived from the expected weapon would fail,
        // where a dynamic_cast would let it pass.
        EXPECT_EQ(typeid(*weapon), heroes[hero].weapon) << path;
        EXPECT_TRUE(weapon->Hit_Sound) << path;
        auto* body = projectile->GetComponent<engine::RigidBody>();
        ASSERT_NE(body, nullptr) << path;
        EXPECT_EQ(body->type(), engine::BodyType::kDynamic);
        EXPECT_TRUE(body->bullet());
        EXPECT_FLOAT_EQ(body->mass(), HeroKindOf(hero).body.mass);
        auto* collider = projectile->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << path;
        EXPECT_EQ(collider->layer(), layers::kHeroProjectiles);
        // The mask must not contain the projectile's own layer bit. With a layer of 4, a mask of
        // 11 gives 0 and passes, while 15 gives 4 and fails.
        EXPECT_EQ(collider->mask() & layers::kHeroProjectiles, 0) << "they pass each other";
      }
      // Takes the hero out and runs a frame before the next is made, so heroes do not pile up over
      // the 42 rounds.
      runtime.Remove(*made);
      launch.Frames(1);
    }
  }
}

TEST(HeroTemplates, AnInvalidHeroOrLevelGivesNoHero) {
  CombatLaunch launch;
  RegisterHeroTemplates(launch.runtime());
  // One level above the range, one below it, a name in the wrong case and a folder without its
  // apostrophe: paths have to match exactly.
  for (const char* path : {"Prefabs/Heroe's/Olaf/Olaf_7", "Prefabs/Heroe's/Olaf/Olaf_-1",
                           "Prefabs/Heroe's/Boom-Boom/Boom-Boom_0", "Prefabs/Heroes/Odi/Odi_0"}) {
    EXPECT_EQ(launch.runtime().MakeFromTemplate(path), nullptr) << path;
    // The log keeps earlier messages, but the four paths differ, so each finds only its own error.
    EXPECT_TRUE(launch.log().Contains(engine::log::Level::kError, path)) << path;
  }
  // A failed request must not leave a partly built hero behind.
  EXPECT_EQ(launch.runtime().FindWithTag("Player"), nullptr);
}

}  // namespace
}  // namespace gatehold::content
