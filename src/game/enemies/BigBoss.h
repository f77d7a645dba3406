#pragma once

#include <memory>
#include <string_view>

#include "game/enemies/Walker.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class Animator;
class AudioPlayer;
class Collider;
class TweenSystem;
}  // namespace engine

namespace gatehold {

class Dmg_Text_PoolManager;
class EnemySpawner;

// What one boss kind's values are at a boss multiplier M.
struct BossValues {
  int points = 0;
  int price = 0;
  int max_health = 0;
  int dmg = 0;
  float speed = 0.0f;
  float target = 0.0f;
  float delay_between_attack = 0.0f;
};

// What the big bosses (Ratbarb, Trol, Tree_BOSS, Beast) share. They follow the ordinary enemy's
// pattern with operations of the same names, but are no Enemy: every launch takes the values of
// the boss multiplier of that moment, they log their attack loop and their hits, a death counts
// in `boss_slayed`, and the end of the death animation reports to the wave spawner.
//
// The value fields are written only by AssignValues; they are public for the tests, the bot and
// the scene's look-ups, never set by a template.
class BigBoss : public engine::Component {
 public:
  static constexpr int kFallbackHeroDamage = 30;

  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::Collider> me;  // solid while alive; non-solid from death to relaunch
  engine::Handle<engine::SceneObject> text_poolmanager;  // "Dmg_Text_Generator"
  engine::Handle<Dmg_Text_PoolManager> text_poolman;
  engine::Handle<EnemySpawner> enemy_spawn;
  engine::Handle<engine::SceneObject> enemy_spawner;  // "EnemySpawner"
  std::shared_ptr<const engine::AudioClip> Death_Sound;
  std::shared_ptr<const engine::AudioClip> Attack_Sound;
  engine::Handle<engine::AudioPlayer> me_music;
  int points = 0;
  float delay_between_attack = 0.0f;
  int price = 0;
  int max_health = 0;
  int current_healt = 0;
  float speed = 0.0f;
  float target = 0.0f;
  int dmg = 0;
  int dmg_taken = 0;
  engine::Handle<engine::SceneObject> dmg_text_position;
  int crit_chance = 0;
  float crit_power = 0.0f;
  bool crit = false;

  BigBoss();
  ~BigBoss() override;

  // One attack; the attack animation calls it at its blow. A strike on the castle by default.
  virtual void DoDmg();
  // One hit of `dm` damage before the critical roll.
  virtual void TakeDmg(int dm);
  // The end of the death animation: parked, back in the pool, and the waves go on.
  virtual void Inactive();
  // The class name, for the run's timeline.
  virtual std::string_view kind() const = 0;
  // The kind's values at boss multiplier M.
  virtual BossValues ValuesAt(int M) const = 0;

  // Launch: solid, the values of this moment's M, full health, and the walk.
  virtual void Become_Normal();
  // The values for the current Multiplicator, the hero's from the run state.
  void AssignValues();
  float time() const;
  void PrepareToAttack();
  void Prep();
  void CheckCurrHealth();
  void PlayAttackMusic();
  void PlayDeathMusic();
  bool CritCheck(int chance);
  // The report to the wave spawner: the multiplier grows and the next step follows.
  void LaunchEnemySpawn();

  void OnCreated() override;
  void OnFirstFrame() override;
  // Every launch shows the boss on the banner.
  void OnActivated() override;
  void OnContact(const engine::Contact& contact) override;

 protected:
  // TakeDmg's steps up to the number: the roll, the two log lines, the critical damage, the
  // number and the run report. Returns the damage after the roll.
  int RollAndShow(int dm);
  // Moves the object's x to `target` at `speed`, then PrepareToAttack.
  void StartWalk();
  void StopMoving();
  // The death's shared steps after the kind's own: the run report and, where a kind pays
  // otherwise, its own override.
  virtual void PayReward();
  void RecordDown();
  // Parks the boss after its death animation, without the report.
  void Park();

 private:
  engine::Task Attack_cor();

  Walker walker_;
};

}  // namespace gatehold
