/*
 * Checks enemies that hurt the castle with projectiles, and the pool those projectiles come from.
 * RangedBattle adds a projectile pool to a battle, and its Spawn gives an enemy a muzzle, the pool
 * and a landing point. A shot then takes a free projectile, flies for kFlight, damages the castle,
 * waits out of sight and becomes free again. The tests call DoDmg and DooDmg directly instead of
 * waiting for the attack animation, so the moment of each shot is known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Data.h"
#include "game/enemies/EnemyWeaponPoolManager.h"
#include "game/enemies/Enemy_Weapon.h"
#include "game/enemies/Mud.h"
#include "game/enemies/Shadow.h"
#include "platform/Random.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/BattleFixture.h"

namespace gatehold {
namespace {

using testing::BattleFixture;

constexpr int kNoCritRoll = 100;
constexpr float kFlight = 1.0f;
constexpr engine::Vec2 kLanding{-3.7f, -1.5f};

// A battle with the object tagged "Finish" and one projectile pool whose projectiles fly for one
// second and sound as they land.
struct RangedBattle {
  BattleFixture battle;
  EnemyWeaponPoolManager* pool = nullptr;

  explicit RangedBattle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : battle(record) {
    engine::Runtime& runtime = battle.runtime();
    runtime.Build([&] {
      // The projectiles become children of the object with this tag, which the pool test checks,
      // so it is created along with the pool.
      runtime.CreateObject("EnemyWeapons").set_tag("Finish");
      pool = &runtime.CreateObject("Weapon_Pool").AddComponent<EnemyWeaponPoolManager>();
      pool->weapon = [](engine::SceneObject& root) {
        auto& sound = root.AddComponent<engine::AudioPlayer>();
        auto& weapon = root.AddComponent<Enemy_Weapon>();
        weapon.time = kFlight;
        weapon.Attack_Music = engine::HandleOf(sound);
      };
    });
  }

  // The muzzle is a child of the enemy and moves with it, half a unit to the left and one up. All
  // three shooting fields are set here, before a test asks for the first shot.
  template <typename Kind, typename... Args>
  Kind& Spawn(engine::Vec2 at, const Args&... kind) {
    Kind& enemy = battle.Spawn<Kind>(at, kind...);
    engine::SceneObject& muzzle = battle.runtime().CreateObject("shoot_pos", &enemy.object());
    muzzle.set_local_position({-0.5f, 1.0f});
    enemy.shoot_pos = engine::HandleOf(muzzle);
    enemy.weapon_system = engine::HandleOf(*pool);
    enemy.target_to_shoot = kLanding;
    return enemy;
  }

  // Counts a projectile as busy until it is inactive, so one that has landed but still plays its
  // impact is included.
  std::vector<engine::SceneObject*> Busy() const {
    std::vector<engine::SceneObject*> busy;
    for (const auto& weapon : pool->weapons())
      if (weapon->active()) busy.push_back(weapon.get());
    return busy;
  }
};

TEST(EnemyWeapon, LandsWithTheDamageOfItsLaunchWhateverBecameOfItsThrower) {
  RangedBattle ranged;
  BattleFixture& battle = ranged.battle;
  RangeEnemy& witch = ranged.Spawn<RangeEnemy>({2.0f, -3.0f}, enemy_kinds::kWitch);
  battle.Frames(1);
  const int castle = Data::Of(battle.runtime()).CastleHealth;

  witch.DoDmg();
  ASSERT_EQ(ranged.Busy().size(), 1u);
  engine::SceneObject& shot = *ranged.Busy()[0];
  EXPECT_EQ(shot.position(), witch.shoot_pos->position()) << "it leaves from the muzzle";
  // The thrower grows stronger, then dies, while its shot is in the air.
  witch.dmg = 999;
  battle.runtime().random().Script(kNoCritRoll);
  witch.TakeDmg(1000);
  // Checks at 0.9 and 1.05 seconds, on either side of the landing at 1.0.
  battle.Seconds(kFlight - 0.1);
  EXPECT_EQ(Data::Of(battle.runtime()).CastleHealth, castle);
  battle.Seconds(0.15);
  EXPECT_EQ(Data::Of(battle.runtime()).CastleHealth, castle - enemy_kinds::kWitch.stats.dmg);
  auto hits = battle.Events("castle_hit");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["kind"], "Witch") << "the projectile names its thrower";
  EXPECT_EQ(hits[0]["amount"], enemy_kinds::kWitch.stats.dmg);

  // Out of sight while its impact plays, then free again.
  EXPECT_TRUE(shot.active());
  EXPECT_EQ(shot.position(), Enemy_Weapon::kOutOfSight);
  // Now 2.05 seconds after the shot, just past the second that the projectile stays busy after
  // landing.
  battle.Seconds(1.0);
  EXPECT_FALSE(shot.active());
}

TEST(EnemyWeaponPool, UsesAFreeProjectilePerShotAndGrowsByThreeWhenAllAreBusy) {
  RangedBattle ranged;
  Mud& mud = ranged.Spawn<Mud>({2.0f, -3.0f});
  ranged.battle.Frames(1);
  ASSERT_EQ(ranged.pool->weapons().size(), 3u);
  for (const auto& weapon : ranged.pool->weapons())
    EXPECT_EQ(weapon->parent(), ranged.battle.runtime().FindWithTag("Finish"));

  mud.DoDmg();
  ranged.battle.Seconds(0.2);
  mud.DooDmg();
  EXPECT_EQ(ranged.Busy().size(), 2u) << "the first is still in the air";
  // Two projectiles are busy by now. This shot takes the last of the three, and the next finds
  // none free, so the pool grows to six and uses index 3.
  mud.DoDmg();
  mud.DoDmg();
  ASSERT_EQ(ranged.pool->weapons().size(), 6u);
  EXPECT_EQ(ranged.Busy().size(), 4u);
  EXPECT_TRUE(ranged.pool->weapons()[3]->active()) << "the first of the three new ones";

  // A second after landing the first is free, and the next shot takes it before the others.
  ranged.battle.Seconds(kFlight + 1.0 - 0.2 + 0.05);
  EXPECT_FALSE(ranged.pool->weapons()[0]->active());
  mud.DoDmg();
  EXPECT_TRUE(ranged.pool->weapons()[0]->active());
  EXPECT_EQ(ranged.pool->weapons().size(), 6u);
}

TEST(Mud, DodgesOneHitInTenWithABlorpAndNothingElseButTheProjectileIsGone) {
  RangedBattle ranged({{"Sound_State", "ON"}});
  BattleFixture& battle = ranged.battle;
  Mud& mud = ranged.Spawn<Mud>({enemy_kinds::kMud.stats.target, -3.0f});
  auto* audio = battle.runtime().FindSystem<engine::AudioSystem>();
  // The clip has to be registered before FindClip can hand it to the Mud.
  audio->AddClip("test_blorp", engine::synth::Silence(0.1));
  mud.blorp = audio->FindClip("test_blorp");
  battle.Frames(2);
  // Set once the first frames are over, as an enemy takes the hero's damage on its first frame.
  mud.dmg_taken = 5;  // a hit it outlives

  struct Case {
    int dodge_roll;
    bool dodged;
  };
  // Of the rolls from 1 to 10 only 1 dodges; 2 and 10 are the two ends of the range that hits.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{10, false}}) {
    SCOPED_TRACE("dodge roll " + std::to_string(c.dodge_roll));
    // The same Mud serves all cases, so health and journal start afresh; an old blorp would
    // otherwise count for the next case.
    mud.current_healt = enemy_kinds::kMud.stats.max_health;
    battle.audio().ClearJournal();
    // A dodge draws nothing after its roll; a hit draws its critical roll.
    if (c.dodged)
      battle.runtime().random().Script(c.dodge_roll);
    else
      battle.runtime().random().Script({static_cast<double>(c.dodge_roll), kNoCritRoll});
    engine::SceneObject& axe = battle.runtime().CreateObject("Axe");
    axe.set_tag("Weapon");
    axe.set_position({enemy_kinds::kMud.stats.target, -1.6f});
    axe.AddComponent<engine::RigidBody>();
    axe.AddComponent<engine::CircleCollider>(0.2f);
    battle.Seconds(0.5);
    EXPECT_FALSE(axe.active()) << "the hero's projectile is taken out of play";
    EXPECT_EQ(mud.current_healt, c.dodged ? enemy_kinds::kMud.stats.max_health
                                          : enemy_kinds::kMud.stats.max_health - mud.dmg_taken);
    EXPECT_EQ(battle.ShownNumbers().empty(), c.dodged);
    bool blorped = false;
    for (const std::string& line : battle.audio().JournalLines())
      blorped |= line.find("play test_blorp") != std::string::npos;
    EXPECT_EQ(blorped, c.dodged);
    // Without this wait the number of one hit would still show in the next case and could stand in
    // for a missing one.
    battle.Seconds(1.0);  // the numbers fade
  }
  EXPECT_EQ(battle.Events("dodge").size(), 1u);
  // One draw for the dodge and two for each hit, five in all, were used up, so no case drew fewer
  // than expected.
  EXPECT_EQ(battle.runtime().random().scripted_left(), 0u);
}

TEST(Shadow, ItsSecondShotHealsSeventyWhenAtLeast55AreMissing) {
  // Around the limit: 744 becomes 814 and 745 becomes 815, while 746 stays as it is.
  for (int health : {744, 745, 746}) {
    SCOPED_TRACE(health);
    RangedBattle ranged;
    Shadow& shadow = ranged.Spawn<Shadow>({enemy_kinds::kShadow.stats.target, -3.0f});
    ranged.battle.Frames(1);
    shadow.current_healt = health;
    shadow.DoDmg();
    EXPECT_EQ(shadow.current_healt, health) << "the plain shot heals nothing";
    shadow.DooDmg();
    EXPECT_EQ(shadow.current_healt, health <= 745 ? health + 70 : health);
    // Both shots launch a projectile, whether or not the second one heals.
    EXPECT_EQ(ranged.Busy().size(), 2u);
  }
}

}  // namespace
}  // namespace gatehold
