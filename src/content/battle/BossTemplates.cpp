#include "content/battle/BossTemplates.h"

#include <memory>
#include <string>

#include "content/battle/EnemyAnimations.h"
#include "content/battle/EnemyBody.h"
#include "content/battle/EnemyProjectiles.h"
#include "content/sounds/SoundBank.h"
#include "game/enemies/Beast.h"
#include "game/enemies/EnemyWeaponPoolManager.h"
#include "game/enemies/PartCollider.h"
#include "game/enemies/Ratbarb.h"
#include "game/enemies/Tree_BOSS.h"
#include "game/enemies/Trol.h"
#include "game/enemies/Witch_BOSS.h"
#include "game/waves/BeastSpawner.h"
#include "game/waves/BossMultiplicator.h"
#include "game/waves/EnemyPoolManager.h"
#include "platform/Log.h"
#include "platform/physics/CircleCollider.h"

namespace gatehold::content {

namespace {

// Slow, heavy moves; each attack shorter than the boss's period.
constexpr EnemyLook kRatbarbLook{.kind = "Ratbarb",
                                 .picture = "bosses/ratbarb.svg",
                                 .attack_picture = "bosses/ratbarb_attack.svg",
                                 .picture_size = {4.20f, 3.80f},
                                 .figure_height = 3.60f,
                                 .body_size = {1.00f, 1.60f},
                                 .walk_period = 0.6f,
                                 .walk_bob = 0.06f,
                                 .attack_seconds = 1.2f,
                                 .blow_at = 0.7f,
                                 .strike_degrees = 8.0f,
                                 .lunge = 0.3f,
                                 .attack_clip = clip::kRatbarbAttack,
                                 .death_clip = clip::kRatbarbDeath};
constexpr EnemyLook kTrolLook{.kind = "Trol",
                              .picture = "bosses/trol.svg",
                              .attack_picture = "bosses/trol_attack.svg",
                              .picture_size = {5.20f, 4.40f},
                              .figure_height = 4.30f,
                              .body_size = {2.60f, 4.00f},
                              .walk_period = 0.7f,
                              .walk_bob = 0.08f,
                              .attack_seconds = 1.0f,
                              .blow_at = 0.55f,
                              .strike_degrees = 10.0f,
                              .lunge = 0.4f,
                              .attack_clip = clip::kTrolAttack,
                              .death_clip = clip::kTrolDeath};
// The witch boss summons her beast with her throws and as she dies (see Witch_BOSS::SpawnBeast).
constexpr EnemyLook kWitchBossLook{.kind = "Witch_BOSS",
                                   .picture = "bosses/witch_boss.svg",
                                   .attack_picture = "bosses/witch_boss_attack.svg",
                                   .picture_size = {3.40f, 4.00f},
                                   .figure_height = 3.90f,
                                   .body_size = {1.60f, 3.60f},
                                   .walk_period = 0.8f,
                                   .walk_bob = 0.1f,
                                   .attack_seconds = 1.2f,
                                   .blow_at = 0.7f,
                                   .strike_degrees = 6.0f,
                                   .lunge = 0.2f,
                                   .attack_clip = clip::kWitchBossCackle,
                                   .death_clip = clip::kWitchBossDeath,
                                   .summon_operation = "SpawnBeast"};
constexpr EnemyLook kBeastLook{.kind = "Beast",
                               .picture = "bosses/beast.svg",
                               .attack_picture = "bosses/beast_attack.svg",
                               .picture_size = {4.40f, 3.40f},
                               .figure_height = 3.30f,
                               .body_size = {3.00f, 2.80f},
                               .walk_period = 0.4f,
                               .walk_bob = 0.08f,
                               .attack_seconds = 1.0f,
                               .blow_at = 0.55f,
                               .strike_degrees = 10.0f,
                               .lunge = 0.4f,
                               .attack_clip = clip::kBeastAttack,
                               .death_clip = clip::kBeastDeath};
// The tree's attack raises its arms and calls up a minion (DoDmg).
constexpr EnemyLook kTreeBossLook{.kind = "Tree_BOSS",
                                  .picture = "bosses/tree_boss.svg",
                                  .attack_picture = "bosses/tree_boss_attack.svg",
                                  .picture_size = {3.80f, 5.20f},
                                  .figure_height = 4.80f,
                                  .body_size = {2.40f, 4.60f},
                                  .walk_period = 0.9f,
                                  .walk_bob = 0.04f,
                                  .attack_seconds = 1.2f,
                                  .blow_at = 0.7f,
                                  .strike_degrees = 4.0f,
                                  .lunge = 0.1f,
                                  .attack_clip = clip::kTreeBossAttack,
                                  .death_clip = clip::kTreeBossDeath};

// The Ratbarb's armour: the back of its breastplate above the bare belly, and its greaves below.
// The hero throws from the wall walk, above and to the left of the boss: the armour leaves the
// way from there to the belly open for the largest hero projectile (0.72 across), so that a
// good throw finds the weak part and a poor one the steel.
constexpr float kChestBottom = 1.6f;
constexpr float kChestMiddleX = 0.45f;
constexpr engine::Vec2 kLegsSize{1.20f, 0.45f};
constexpr float kLegsMiddleX = -0.1f;
// Its weak parts, from the art: the bare belly and the tail.
constexpr engine::Vec2 kBelly{-0.04f, 1.04f};
constexpr engine::Vec2 kTail{1.24f, 0.58f};
constexpr float kWeakPartSize = 0.64f;
constexpr float kWeakPartReach = 0.5f;  // the hit zone's radius: a little beyond the picture

constexpr engine::Vec2 kWitchBossMuzzle{-1.30f, 2.68f};
constexpr engine::Vec2 kWitchBossLanding{-3.7f, -0.6f};

template <typename Component>
engine::Handle<Component> Named(engine::Runtime& runtime, std::string_view name,
                                std::string_view kind) {
  engine::SceneObject* object = runtime.FindIncludingInactive(name);
  Component* found = object ? object->GetComponent<Component>() : nullptr;
  if (!found) engine::log::Error("'{}' finds no \"{}\"", kind, name);
  return engine::HandleOf(found);
}

// A weak part: its hit zone on an object of its own under the boss, and its picture on the
// figure, so that it moves, topples and fades with it.
void WeakPart(engine::SceneObject& root, const char* name, engine::Vec2 at, Ratbarb& boss) {
  engine::SceneObject& part = enemy_body::Child(root, name, at);
  part.set_tag("Enemy");
  part.AddComponent<engine::CircleCollider>(kWeakPartReach);
  part.AddComponent<PartCollider>().ratbi = engine::HandleOf(boss);
  engine::SceneObject& patch = enemy_body::Child(*root.FindChild("Visual"), name, at);
  enemy_body::Picture(patch, "bosses/ratbarb_weak_part.svg", {kWeakPartSize, kWeakPartSize}, true)
      .order = 1;
}

engine::ObjectTemplate RatbarbTemplate() {
  auto controller = BuildEnemyController(kRatbarbLook);
  return [controller](engine::SceneObject& root) {
    auto& boss = enemy_body::Dress<Ratbarb>(root, kRatbarbLook, controller);
    auto* chest = root.GetComponent<engine::BoxCollider>();
    chest->set_offset({kChestMiddleX, kChestBottom + 0.5f * kRatbarbLook.body_size.y});
    auto& legs = root.AddComponent<engine::BoxCollider>(kLegsSize);
    legs.set_offset({kLegsMiddleX, 0.5f * kLegsSize.y});
    boss.armor = engine::HandleOf(*chest);
    boss.Armor_Sound = enemy_body::Clip(root.runtime(), clip::kRatbarbArmor);
    WeakPart(root, "WeakPart_Belly", kBelly, boss);
    WeakPart(root, "WeakPart_Tail", kTail, boss);
  };
}

// `order` puts a boss in front of the others on its layer: the beast steps out in front of the
// witch that summons it.
template <typename Kind>
engine::ObjectTemplate PlainBossTemplate(const EnemyLook& look, int order = 0) {
  auto controller = BuildEnemyController(look);
  return [look, controller, order](engine::SceneObject& root) {
    enemy_body::Dress<Kind>(root, look, controller);
    root.FindChild("Visual")->GetComponent<engine::Sprite>()->order = order;
  };
}

engine::ObjectTemplate TreeBossTemplate() {
  auto controller = BuildEnemyController(kTreeBossLook);
  return [controller](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    auto& tree = enemy_body::Dress<Tree_BOSS>(root, kTreeBossLook, controller);
    tree.beast_spawner = Named<EnemyPoolManager>(runtime, kTreeMinionPool, "Tree_BOSS");
    tree.spawn_pos = engine::HandleOf(runtime.FindIncludingInactive(kTreeMinionEntry));
  };
}

engine::ObjectTemplate WitchBossTemplate() {
  auto controller = BuildEnemyController(kWitchBossLook);
  return [controller](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    auto& witch = enemy_body::Dress<Witch_BOSS>(root, kWitchBossLook, controller);
    // Her pool's first launch walks her before her first frame gives her the values of her M:
    // the template gives her only her walk, the same at every M, and leaves her health unset
    // for the first frame to fill in.
    BossValues walk = Witch_BOSS::ValuesFor(BossMultiplicator::Of(runtime).Multiplicator);
    witch.speed = walk.speed;
    witch.target = walk.target;
    witch.shoot_pos = engine::HandleOf(enemy_body::Child(root, "shoot_pos", kWitchBossMuzzle));
    witch.target_to_shoot = kWitchBossLanding;
    witch.weapon_system = Named<EnemyWeaponPoolManager>(runtime, kWitchBossWeapons, "Witch_BOSS");
    witch.beast_spawner = Named<BeastSpawner>(runtime, kBeastPool, "Witch_BOSS");
  };
}

}  // namespace

void RegisterBossTemplates(engine::Runtime& runtime) {
  runtime.RegisterTemplate(std::string(kRatbarbTemplate), RatbarbTemplate());
  runtime.RegisterTemplate(std::string(kTrolTemplate), PlainBossTemplate<Trol>(kTrolLook));
  runtime.RegisterTemplate(std::string(kBeastTemplate), PlainBossTemplate<Beast>(kBeastLook, 1));
  runtime.RegisterTemplate(std::string(kTreeBossTemplate), TreeBossTemplate());
  runtime.RegisterTemplate(std::string(kWitchBossTemplate), WitchBossTemplate());
}

}  // namespace gatehold::content
