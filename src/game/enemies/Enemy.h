#pragma once

#include <memory>
#include <string_view>

#include "game/enemies/EnemyKind.h"
#include "game/enemies/EnemyStats.h"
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

// What every ordinary enemy does from launch to death. It waits inactive in a pool; a launch
// places it and calls Become_Normal, and it walks left at `speed` to `target`, then sets the
// trigger "Attack" every `delay_between_attack` seconds. Its attack animation calls DoDmg at the
// blow; hero projectiles (tag "Weapon") hit it by contact; at zero health it pays its rewards,
// plays "Death", and the death animation's end calls Inactive, which parks it back in its pool.
//
// What sets one kind apart from another is its EnemyKind, given at construction: kinds that act
// alike are all this class (or RangeEnemy), and a kind with behaviour of its own derives from
// it. Every field is public so that an object template can set it.
class Enemy : public engine::Component {
 public:
  // The damage of a hit when the run state has no hero damage (no valid hero chosen).
  static constexpr int kFallbackHeroDamage = 30;

  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::Collider> me;  // solid while alive; non-solid from death to relaunch
  engine::Handle<engine::SceneObject> text_poolmanager;  // "Dmg_Text_Generator"
  engine::Handle<Dmg_Text_PoolManager> text_poolman;
  std::shared_ptr<const engine::AudioClip> Death_Sound;
  std::shared_ptr<const engine::AudioClip> Attack_Sound;
  engine::Handle<engine::AudioPlayer> me_music;
  int points = 0;
  float delay_between_attack = 0.0f;
  int price = 0;
  int max_health = 0;
  int current_healt = 0;  // 0 counts as not yet set
  float speed = 0.0f;
  float target = 0.0f;
  int dmg = 0;
  int dmg_taken = 0;  // every projectile hit does the hero's damage
  engine::Handle<engine::SceneObject> dmg_text_position;
  int crit_chance = 0;  // percent, against a roll of 0..100
  float crit_power = 0.0f;
  bool crit = false;  // whether the last hit was critical

  explicit Enemy(const EnemyKind& kind);
  ~Enemy() override;

  // Created: the scene's parts it uses. First frame: the kind's values, the hero's damage, and
  // the walk from wherever it stands.
  void OnCreated() override;
  void OnFirstFrame() override;
  // The kind's values (a template sets them, this sets them again), the hero's from the run
  // state, and an unset health made full.
  void AssignValues();
  // Makes an unset health full; animations call it too.
  virtual void CheckCurrHealth();

  // One blow on the castle; called by the attack animation at the blow.
  virtual void DoDmg();
  // One hit of `dm` damage before the critical roll.
  virtual void TakeDmg(int dm);
  // Back to the pool; called by the death animation at its end.
  virtual void Inactive();
  // The kind's name, for the run's timeline.
  std::string_view kind() const { return kind_.name; }
  const EnemyKind& enemy_kind() const { return kind_; }

  // Launch: solid again, full health, and the walk from wherever the pool has placed it.
  void Become_Normal();
  // Seconds that the walk from here to `target` takes.
  float time() const;
  // Arrival: the walk stops and the attack loop begins.
  void PrepareToAttack();
  void PlayAttackMusic();
  void PlayDeathMusic();
  // True when a roll of 0..100 (both ends included) is at most `chance`.
  bool CritCheck(int chance);
  // Sets the trigger "PrepareTo"; only animations call it.
  void Prep();

  // Gives a kind's values.
  void ApplyStats(const EnemyStats& stats);

  void OnContact(const engine::Contact& contact) override;
  void HashState(engine::StateHasher& hasher) const override;

 protected:
  // The values AssignValues gives: the kind's own, unless a kind's change with the battle.
  virtual EnemyStats StatsNow() const { return kind_.stats; }
  // The created hook's step: finds "Dmg_Text_Generator" and, where the template left them unset,
  // the animator, collider and audio player on the enemy's own object.
  void FindSceneParts();
  // The first-frame hook's step after AssignValues: the hero's damage, or where the kind falls
  // back, 30 without one.
  void UseHeroDamage();
  // AssignValues' copy of the hero's damage and critical values from the run state.
  void CopyHeroValues();
  // Moves the object's x to `target` at `speed`, then PrepareToAttack.
  void StartWalk();
  // Cancels every tween on the object's position; none of them completes.
  void StopMoving();
  // The tween system, or nullptr (logged once) when the runtime has none.
  engine::TweenSystem* tweens();
  // TakeDmg's steps before the health falls: the hit into the run report and its number, shown
  // whole even beyond the health that is left.
  void ShowHit(int dm);
  // The death's first steps: no more contacts, no attack, no walk, the death animation and sound.
  void Fall();
  // The death in the run report.
  void RecordKill();

 private:
  engine::Task Attack_cor();
  void Die();

  EnemyKind kind_;
  Walker walker_;
};

}  // namespace gatehold
