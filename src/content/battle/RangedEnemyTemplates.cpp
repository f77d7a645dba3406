/*
 * Describes four ranged enemies as constant data, a look and an aim for each, and turns each pair
 * into an object template registered with the runtime. Registration builds the animation
 * controller once per kind; the template function then runs for each enemy made, dressing its
 * body, applying its stats and wiring its muzzle, landing point and projectile pool. The pool is
 * looked up at that later moment, so it has to be in the scene before an enemy is made, not before
 * registration.
 */
#include "content/battle/RangedEnemyTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

#include "content/battle/EnemyAnimations.h"
#include "content/battle/EnemyBody.h"
#include "content/battle/EnemyProjectiles.h"
#include "content/sounds/SoundBank.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/EnemyWeaponPoolManager.h"
#include "game/enemies/Mud.h"
#include "game/enemies/RangeEnemy.h"
#include "game/enemies/Shadow.h"
#include "platform/Log.h"

namespace gatehold::content {

namespace {

// Where a shot leaves the thrower (from the art, in the throwing pose) and where it lands: on
// the castle's face (x -3.62), each kind at its own height.
struct Aim {
  // Name of the scene object that carries this kind's EnemyWeaponPoolManager; it has to match
  // exactly, as the lookup is by name.
  std::string_view pool;
  // Position of the "shoot_pos" child under the enemy's root, so it moves along with the enemy.
  // Negative x is the castle's side.
  engine::Vec2 muzzle;
  // Handed to the enemy unchanged as its target, so it does not depend on where the enemy stands.
  engine::Vec2 landing;
};

// 0.08 beyond the castle's face at -3.62, so a shot's end point lies just inside the wall and not
// in front of it.
constexpr float kOnTheWall = -3.7f;

// Attacks shorter than each kind's period; the throw comes at the blow.
constexpr EnemyLook kMudLook{.kind = "Mud",
                             .picture = "enemies/mud.svg",
                             .attack_picture = "enemies/mud_attack.svg",
                             .picture_size = {1.52f, 1.20f},
                             .figure_height = 0.86f,
                             .body_size = {0.95f, 0.80f},
                             .walk_period = 0.45f,
                             .walk_bob = 0.05f,
                             .attack_seconds = 0.8f,
                             .blow_at = 0.45f,
                             .strike_degrees = 8.0f,
                             .lunge = 0.1f,
                             .death_clip = clip::kMudDeath,
                             .blow_operation = "DooDmg"};
// The lowest landing point of the four: the heights rise from the mud at -2.3 through the fluffy
// at -1.9 and the witch at -1.4 to the shadow at -0.9.
constexpr Aim kMudAim{kMudWeapons, {-0.62f, 0.70f}, {kOnTheWall, -2.3f}};

// Neither the witch nor the fluffy names a blow_operation, so both keep EnemyLook's default, while
// the mud and the shadow ask for "DooDmg".
constexpr EnemyLook kWitchLook{.kind = "Witch",
                               .picture = "enemies/witch.svg",
                               .attack_picture = "enemies/witch_attack.svg",
                               .picture_size = {1.76f, 1.80f},
                               .figure_height = 1.75f,
                               .body_size = {0.90f, 1.60f},
                               .walk_period = 0.5f,
                               .walk_bob = 0.05f,
                               .attack_seconds = 0.9f,
                               .blow_at = 0.5f,
                               .strike_degrees = 10.0f,
                               .lunge = 0.1f,
                               .death_clip = clip::kWitchDeath};
constexpr Aim kWitchAim{kWitchWeapons, {-0.64f, 1.16f}, {kOnTheWall, -1.4f}};

// The shadow's throw also steals life (DooDmg).
constexpr EnemyLook kShadowLook{.kind = "Shadow",
                                .picture = "enemies/shadow.svg",
                                .attack_picture = "enemies/shadow_attack.svg",
                                .picture_size = {1.70f, 1.90f},
                                .figure_height = 1.90f,
                                .body_size = {1.00f, 1.70f},
                                .walk_period = 0.6f,
                                .walk_bob = 0.08f,
                                .attack_seconds = 0.9f,
                                .blow_at = 0.5f,
                                .strike_degrees = 6.0f,
                                .lunge = 0.1f,
                                .death_clip = clip::kShadowDeath,
                                .blow_operation = "DooDmg"};
constexpr Aim kShadowAim{kShadowWeapons, {-0.59f, 1.04f}, {kOnTheWall, -0.9f}};

constexpr EnemyLook kFluffyLook{.kind = "Fluffy",
                                .picture = "enemies/fluffy.svg",
                                .attack_picture = "enemies/fluffy_attack.svg",
                                .picture_size = {1.30f, 1.20f},
                                .figure_height = 1.00f,
                                .body_size = {0.90f, 0.90f},
                                .walk_period = 0.3f,
                                .walk_bob = 0.07f,
                                .attack_seconds = 0.7f,
                                .blow_at = 0.35f,
                                .strike_degrees = 8.0f,
                                .lunge = 0.1f,
                                .death_clip = clip::kFluffyDeath};
constexpr Aim kFluffyAim{kFluffyWeapons, {-0.45f, 0.38f}, {kOnTheWall, -1.9f}};

// Positive x is away from the castle, the opposite sign to the muzzles above.
constexpr engine::Vec2 kDodgeAt{0.55f, 0.5f};  // beside the mud, on the side away from the castle
constexpr engine::Vec2 kDodgeSize{1.20f, 1.10f};

// The looks repeat the kind names as text, so these checks stop the build if a name here and its
// entry in enemy_kinds drift apart.
static_assert(kMudLook.kind == enemy_kinds::kMud.name);
static_assert(kWitchLook.kind == enemy_kinds::kWitch.name);
static_assert(kShadowLook.kind == enemy_kinds::kShadow.name);
static_assert(kFluffyLook.kind == enemy_kinds::kFluffy.name);

// `Kind` is RangeEnemy, made with `kind`, or a class of its own that knows its kind.
template <typename Kind, typename... KindArgs>
engine::ObjectTemplate RangedTemplate(const EnemyLook& look, const Aim& aim,
                                      const KindArgs&... kind) {
  // Built once here and shared by every enemy the template makes; the captured shared_ptr keeps it
  // alive as long as the template function exists.
  std::shared_ptr<const engine::AnimatorController> controller = BuildEnemyController(look);
  // Everything is captured by value because this function is run long after the call that made it
  // has returned.
  return [look, aim, controller, kind...](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    // For the mud and the shadow `kind` is an empty pack and adds no argument; for a plain
    // RangeEnemy it passes on the one kind captured above.
    auto& enemy = enemy_body::Dress<Kind>(root, look, controller, kind...);
    // The stats come from the component's own kind and not from `kind`, which is empty for classes
    // that know theirs.
    enemy.ApplyStats(enemy.enemy_kind().stats);
    enemy.shoot_pos = engine::HandleOf(enemy_body::Child(root, "shoot_pos", aim.muzzle));
    enemy.target_to_shoot = aim.landing;
    // Inactive objects are searched too, so a pool that is switched off is still found.
    engine::SceneObject* pool = runtime.FindIncludingInactive(aim.pool);
    enemy.weapon_system =
        engine::HandleOf(pool ? pool->GetComponent<EnemyWeaponPoolManager>() : nullptr);
    // Reached both when no object has the name and when the object lacks the manager component.
    // The enemy is still made, and the log entry names the kind and the pool to look for.
    if (!enemy.weapon_system)
      engine::log::Error("'{}' finds no projectile pool \"{}\": it cannot shoot", look.kind,
                         aim.pool);
    // Decided at compile time: for other kinds this branch is dropped, so their classes need no
    // `blorp` or `dodge_effect` member.
    if constexpr (std::is_same_v<Kind, Mud>) {
      enemy.blorp = enemy_body::Clip(runtime, clip::kBlorp);
      engine::SceneObject& whoosh = enemy_body::Child(root, "dodge", kDodgeAt);
      enemy_body::Picture(whoosh, "effects/dodge.svg", kDodgeSize, true).order = 1;
      whoosh.SetActive(false);
      // The enemy keeps a handle to the hidden effect, so it can be shown later without a search
      // by name.
      enemy.dodge_effect = engine::HandleOf(whoosh);
    }
  };
}

}  // namespace

void RegisterRangedEnemyTemplates(engine::Runtime& runtime) {
  runtime.RegisterTemplate(std::string(kMudTemplate), RangedTemplate<Mud>(kMudLook, kMudAim));
  // RangeEnemy serves several kinds, so the witch and the fluffy must pass theirs; Mud and Shadow
  // are registered without one. The kind, the look and the aim in a call have to belong together,
  // as no check compares the aim with the others.
  runtime.RegisterTemplate(std::string(kWitchTemplate),
                           RangedTemplate<RangeEnemy>(kWitchLook, kWitchAim, enemy_kinds::kWitch));
  runtime.RegisterTemplate(std::string(kShadowTemplate),
                           RangedTemplate<Shadow>(kShadowLook, kShadowAim));
  runtime.RegisterTemplate(
      std::string(kFluffyTemplate),
      RangedTemplate<RangeEnemy>(kFluffyLook, kFluffyAim, enemy_kinds::kFluffy));
}

}  // namespace gatehold::content
