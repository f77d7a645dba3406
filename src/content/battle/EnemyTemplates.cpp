/*
 * Turns constant descriptions of the six melee kinds into object templates and registers them by
 * path, followed by the ranged and boss ones. Work happens at two times: registration builds one
 * animation controller per melee kind, and a later run of the template dresses one root object
 * with its parts, component and stats. Members made from one template share its constant
 * controller but get their own child objects and components. Compile-time checks tie each look to
 * the kind whose stats go with it.
 */
#include "content/battle/EnemyTemplates.h"

#include <memory>
#include <string>
#include <type_traits>

#include "content/battle/BossTemplates.h"
#include "content/battle/EnemyAnimations.h"
#include "content/battle/EnemyBody.h"
#include "content/battle/EnemyLook.h"
#include "content/battle/RangedEnemyTemplates.h"
#include "content/sounds/SoundBank.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/Raven.h"
#include "game/enemies/Werevolf.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace gatehold::content {

namespace {

// The glow and the werevolf's figure both lie on kEnemyLayer, so this order decides which is in
// front. It stays below the projectiles' order of 5 on the same layer.
constexpr int kRegenerationOrder = 1;  // over the werevolf
// Slightly larger than the werevolf's 2.14 by 2.00 picture. Both stand on the bottom centre, so
// the extra 0.36 of height shows above the figure.
constexpr engine::Vec2 kRegenerationSize{2.20f, 2.36f};

// Pictures and sizes from the art; blows and periods fit each kind's attack period.
constexpr EnemyLook kClawLook{.kind = "EnemyClaw",
                              .picture = "enemies/enemy_claw.svg",
                              .attack_picture = "enemies/enemy_claw_attack.svg",
                              .picture_size = {2.10f, 1.30f},
                              .figure_height = 0.95f,
                              .body_size = {1.20f, 0.90f},
                              .walk_period = 0.35f,
                              .walk_bob = 0.04f,
                              .attack_seconds = 0.7f,
                              .blow_at = 0.4f,
                              .strike_degrees = 10.0f,
                              .lunge = 0.25f,
                              .attack_clip = clip::kClawAttack,
                              .death_clip = clip::kClawDeath};
// A walker's box is raised by half its height to stand on the root: 1.60 high gives an offset of
// 0.80, so it spans 0 to 1.60. The damage number sits at figure_height plus 0.25, here 1.95.
constexpr EnemyLook kSkeletonLook{.kind = "Skeleton",
                                  .picture = "enemies/skeleton.svg",
                                  .attack_picture = "enemies/skeleton_attack.svg",
                                  .picture_size = {1.60f, 1.80f},
                                  .figure_height = 1.70f,
                                  .body_size = {0.90f, 1.60f},
                                  .walk_period = 0.5f,
                                  .walk_bob = 0.05f,
                                  .attack_seconds = 0.8f,
                                  .blow_at = 0.45f,
                                  .strike_degrees = 14.0f,
                                  .lunge = 0.2f,
                                  .attack_clip = clip::kSkeletonAttack,
                                  .death_clip = clip::kSkeletonDeath};
// The blow at 0.6 s leaves 0.5 s of the 1.1 s attack for the return. Keep blow_at inside
// attack_seconds when changing either.
constexpr EnemyLook kKentavrLook{.kind = "Kentavr",
                                 .picture = "enemies/kentavr.svg",
                                 .attack_picture = "enemies/kentavr_attack.svg",
                                 .picture_size = {2.78f, 2.00f},
                                 .figure_height = 1.90f,
                                 .body_size = {1.90f, 1.80f},
                                 .walk_period = 0.3f,
                                 .walk_bob = 0.08f,
                                 .attack_seconds = 1.1f,
                                 .blow_at = 0.6f,
                                 .strike_degrees = 12.0f,
                                 .lunge = 0.35f,
                                 .attack_clip = clip::kKentavrAttack,
                                 .death_clip = clip::kKentavrDeath};
// The spawner uses this kind's template twice, for a wave pool and for the tree boss's minions, so
// a change here shows in both.
constexpr EnemyLook kTreeBeastLook{.kind = "Tree_Beast",
                                   .picture = "enemies/tree_beast.svg",
                                   .attack_picture = "enemies/tree_beast_attack.svg",
                                   .picture_size = {1.50f, 1.40f},
                                   .figure_height = 1.30f,
                                   .body_size = {1.10f, 1.25f},
                                   .walk_period = 0.55f,
                                   .walk_bob = 0.03f,
                                   .attack_seconds = 0.8f,
                                   .blow_at = 0.45f,
                                   .strike_degrees = 18.0f,
                                   .lunge = 0.15f,
                                   .attack_clip = clip::kTreeBeastAttack,
                                   .death_clip = clip::kTreeBeastDeath};
// The raven attacks without pause, so its dive alone sets how often it strikes.
constexpr EnemyLook kRavenLook{.kind = "Raven",
                               .picture = "enemies/raven.svg",
                               .attack_picture = "enemies/raven_attack.svg",
                               .picture_size = {1.50f, 1.10f},
                               .flies = true,
                               .figure_height = 1.10f,
                               .body_size = {1.10f, 0.70f},
                               .walk_period = 0.25f,
                               .walk_bob = 0.12f,
                               .attack_seconds = 2.0f,
                               .blow_at = 1.0f,
                               .dive = 1.2f,
                               .attack_clip = clip::kRavenAttack,
                               .death_clip = clip::kRavenDeath};
// The number point follows figure_height rather than the picture's height: 1.95 + 0.25 puts it at
// 2.20, inside the glow's 2.36.
constexpr EnemyLook kWerevolfLook{.kind = "Werevolf",
                                  .picture = "enemies/werevolf.svg",
                                  .attack_picture = "enemies/werevolf_attack.svg",
                                  .picture_size = {2.14f, 2.00f},
                                  .figure_height = 1.95f,
                                  .body_size = {1.40f, 1.85f},
                                  .walk_period = 0.4f,
                                  .walk_bob = 0.07f,
                                  .attack_seconds = 0.8f,
                                  .blow_at = 0.4f,
                                  .strike_degrees = 16.0f,
                                  .lunge = 0.3f,
                                  .attack_clip = clip::kWerevolfAttack,
                                  .death_clip = clip::kWerevolfDeath};

// `Kind` is Enemy, made with `kind`, or a class of its own that knows its kind.
// A look is drawn for the kind of its name.
static_assert(kClawLook.kind == enemy_kinds::kEnemyClaw.name);
// Dress names the root from the look, while the stats come from the component's kind. A mismatched
// pair would give an object one kind's name and another's values, so it stops the build here.
static_assert(kSkeletonLook.kind == enemy_kinds::kSkeleton.name);
static_assert(kKentavrLook.kind == enemy_kinds::kKentavr.name);
static_assert(kTreeBeastLook.kind == enemy_kinds::kTreeBeast.name);
static_assert(kRavenLook.kind == enemy_kinds::kRaven.name);
static_assert(kWerevolfLook.kind == enemy_kinds::kWerevolf.name);

// The pack is empty for a class that knows its own kind: EnemyTemplate<Raven>(kRavenLook) adds
// Raven with no arguments, while EnemyTemplate<Enemy>(kClawLook, kEnemyClaw) hands the kind to
// Enemy. A new Kind needs enemy_kind(), ApplyStats and the fields that Dress fills in.
template <typename Kind, typename... KindArgs>
engine::ObjectTemplate EnemyTemplate(const EnemyLook& look, const KindArgs&... kind) {
  // Built outside the lambda, so making another member reuses it instead of building the states
  // again.
  std::shared_ptr<const engine::AnimatorController> controller = BuildEnemyController(look);
  // Captured by value because the lambda outlives this call, and a reference to the local
  // controller would dangle. Copying the look copies string views, not text, so its strings must
  // outlive the template; literals do.
  return [look, controller, kind...](engine::SceneObject& root) {
    auto& enemy = enemy_body::Dress<Kind>(root, look, controller, kind...);
    // Comes after Dress because the kind is read back from the finished component. That lets one
    // line serve both the kinds passed in and the classes that carry their own.
    enemy.ApplyStats(enemy.enemy_kind().stats);
    // Decided at compile time: for other kinds the branch is discarded, so they need no
    // health_regen field.
    if constexpr (std::is_same_v<Kind, Werevolf>) {
      // A child of the root, not of "Visual", so the controller's bobs and lunges do not move it.
      engine::SceneObject& glow = enemy_body::Child(root, "health_regen", {});
      // The false sets the pivot at the bottom centre, like a walker's figure, so both rise from
      // the same ground point.
      enemy_body::Picture(glow, "effects/regeneration.svg", kRegenerationSize, false).order =
          kRegenerationOrder;
      // Each member starts with the glow hidden; the component still receives its handle below.
      glow.SetActive(false);
      enemy.health_regen = engine::HandleOf(glow);
    }
  };
}

}  // namespace

// Must run before templates are loaded by path. BuildEnemySpawner tests for the claw's path alone,
// so registering that one elsewhere would make it skip this call and leave the other kinds
// unregistered.
void RegisterEnemyTemplates(engine::Runtime& runtime) {
  runtime.RegisterTemplate(std::string(kEnemyClawTemplate),
                           EnemyTemplate<Enemy>(kClawLook, enemy_kinds::kEnemyClaw));
  runtime.RegisterTemplate(std::string(kSkeletonTemplate),
                           EnemyTemplate<Enemy>(kSkeletonLook, enemy_kinds::kSkeleton));
  runtime.RegisterTemplate(std::string(kKentavrTemplate),
                           EnemyTemplate<Enemy>(kKentavrLook, enemy_kinds::kKentavr));
  runtime.RegisterTemplate(std::string(kTreeBeastTemplate),
                           EnemyTemplate<Enemy>(kTreeBeastLook, enemy_kinds::kTreeBeast));
  runtime.RegisterTemplate(std::string(kRavenTemplate), EnemyTemplate<Raven>(kRavenLook));
  runtime.RegisterTemplate(std::string(kWerevolfTemplate), EnemyTemplate<Werevolf>(kWerevolfLook));
  // The spawner's mud, fluffy, witch and shadow pools and its boss pools also load by path, so
  // these two calls belong to the same registration.
  RegisterRangedEnemyTemplates(runtime);
  RegisterBossTemplates(runtime);
}

}  // namespace gatehold::content
