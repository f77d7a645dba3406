#include "content/battle/EnemyProjectiles.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/battle/EnemyBody.h"
#include "content/sounds/SoundBank.h"
#include "game/enemies/EnemyWeaponPoolManager.h"
#include "game/enemies/Enemy_Weapon.h"
#include "game/enemies/Fluffy_Weapon.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Moves.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

constexpr int kProjectileOrder = 5;  // over the enemies that throw them

struct ProjectileLook {
  std::string_view pool;
  std::string_view picture;
  engine::Vec2 size;
  float flight_seconds;  // from the muzzle to the castle
  float spin;            // degrees a second; 0 for the ones that fly nose first
  float jump = 0.0f;     // the height of an arc; 0 for a straight flight
  std::string_view impact_clip;
};

// Flight times from each thrower's stopping point to its landing point on the castle, at
// speeds a player can follow: the quick shadow bolt crosses 4.3 units in 0.7 s.
constexpr std::array<ProjectileLook, 5> kLooks = {{
    {kMudWeapons,
     "projectiles/mud_ball.svg",
     {0.48f, 0.48f},
     0.6f,
     -360.0f,
     0.0f,
     clip::kMudShotImpact},
    {kWitchWeapons,
     "projectiles/witch_potion.svg",
     {0.48f, 0.60f},
     0.8f,
     300.0f,
     0.0f,
     clip::kWitchShotImpact},
    {kShadowWeapons,
     "projectiles/shadow_bolt.svg",
     {0.90f, 0.44f},
     0.7f,
     0.0f,
     0.0f,
     clip::kShadowShotImpact},
    {kFluffyWeapons,
     "projectiles/fluffy_spit.svg",
     {0.44f, 0.42f},
     0.9f,
     -240.0f,
     1.3f,
     clip::kFluffyShotImpact},
    {kWitchBossWeapons,
     "projectiles/witch_boss_bolt.svg",
     {1.00f, 0.60f},
     1.0f,
     0.0f,
     0.0f,
     clip::kWitchBossShotImpact},
}};

// A spin, or a flutter for the ones that fly nose first, on the projectile's "Visual".
std::shared_ptr<const engine::AnimatorController> FlightController(float spin) {
  engine::AnimationState fly{.name = "Fly", .length = 1.0f, .loop = true};
  fly.show = [spin](const engine::AnimationFrame& frame) {
    engine::SceneObject* visual = frame.figure;
    if (!visual) return;
    engine::Pose pose;
    if (spin != 0.0f)
      pose.rotation = spin * frame.time;
    else
      pose = engine::moves::Bob(pose, frame.time, 0.04f, 0.25f);
    engine::ApplyPose(*visual, pose);
  };
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {fly};
  layer.entry = "Fly";
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "EnemyProjectile", "Visual");
}

engine::ObjectTemplate ProjectileTemplate(const ProjectileLook& look) {
  auto controller = FlightController(look.spin);
  return [look, controller](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    auto& sound =
        root.AddComponent<engine::AudioPlayer>(enemy_body::Clip(runtime, look.impact_clip));
    engine::SceneObject& visual = enemy_body::Child(root, "Visual", {});
    enemy_body::Picture(visual, look.picture, look.size, true).order = kProjectileOrder;
    root.AddComponent<engine::Animator>(controller);
    Enemy_Weapon* weapon = nullptr;
    if (look.jump > 0.0f) {
      auto& spit = root.AddComponent<Fluffy_Weapon>();
      spit.power_of_jump = look.jump;
      weapon = &spit;
    } else {
      weapon = &root.AddComponent<Enemy_Weapon>();
    }
    weapon->time = look.flight_seconds;
    weapon->Attack_Music = engine::HandleOf(sound);
  };
}

}  // namespace

void BuildEnemyProjectiles(engine::Runtime& runtime, engine::SceneObject& parent) {
  engine::SceneObject& holder = runtime.CreateObject("EnemyWeapons", &parent);
  holder.set_tag("Finish");
  holder.set_position({0.0f, 0.0f});
  for (const ProjectileLook& look : kLooks) {
    engine::SceneObject& object = runtime.CreateObject(std::string(look.pool), &parent);
    object.AddComponent<EnemyWeaponPoolManager>().weapon = ProjectileTemplate(look);
  }
}

}  // namespace gatehold::content
