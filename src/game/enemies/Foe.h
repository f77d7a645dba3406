#pragma once

#include <memory>
#include <string_view>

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

// The log lines that set bosses apart from ordinary enemies.
struct FoeLogLines {
  bool attack_loop = false;  // "Start AttackCor" and "WHileTrue" as the attacks go on
  bool hits = false;         // "DMG - " and "After crit " at each hit
  bool silent_blow = false;  // "BUM" for a blow when the sound is off
};

// What ordinary enemies (Enemy) and bosses (BigBoss) share: the walk left at `speed` to
// `target`, then the trigger "Attack" every `delay_between_attack` seconds, whose animation calls
// DoDmg at the blow; hits by hero projectiles (tag "Weapon") by contact, with the critical roll
// and a damage number; the death's first steps, and the park at the end of the death animation.
// Every field is public so that an object template can set it.
class Foe : public engine::Component {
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

  ~Foe() override;

  // One blow on the castle; called by the attack animation at the blow.
  virtual void DoDmg();
  // One hit of `dm` damage before the critical roll.
  virtual void TakeDmg(int dm) = 0;
  // The end of the death animation.
  virtual void Inactive() = 0;
  // The kind's name, for the run's timeline.
  virtual std::string_view kind() const = 0;

  // First frame: the values, the hero's damage, and the walk from wherever it stands.
  void OnFirstFrame() override;
  // The values of the moment (StatsNow), the hero's from the run state, and an unset health made
  // full.
  void AssignValues();
  void ApplyStats(const EnemyStats& stats);
  // Makes an unset health full; animations call it too.
  virtual void CheckCurrHealth();

  // Seconds that the walk from here to `target` takes.
  float time() const;
  // Arrival: the walk stops and the attack loop begins.
  void PrepareToAttack();
  // Sets the trigger "PrepareTo"; only animations call it.
  void Prep();
  void PlayAttackMusic();
  void PlayDeathMusic();
  // Plays `clip` on `me_music` when the sound is on; false when it is off or there is no player.
  bool PlayClip(const std::shared_ptr<const engine::AudioClip>& clip);
  // True when a roll of 0..100 (both ends included) is at most `chance`.
  bool CritCheck(int chance);

  void OnContact(const engine::Contact& contact) override;

 protected:
  explicit Foe(FoeLogLines log_lines);

  // The values AssignValues gives: a kind's own, or those of the boss multiplier of the moment.
  virtual EnemyStats StatsNow() const = 0;

  // Whether a hit without a hero's damage does kFallbackHeroDamage rather than nothing.
  virtual bool falls_back_to_thirty() const { return true; }

  // Finds "Dmg_Text_Generator" and, where the template left them unset, the animator and the
  // audio player on the object itself.
  void FindSceneParts();
  // Moves the object's x to `target` at `speed`, then PrepareToAttack.
  void StartWalk();
  // Cancels every tween on the object's position; none of them completes.
  void StopMoving();
  // The tween system, or nullptr (logged once) when the runtime has none.
  engine::TweenSystem* tweens();
  // The critical roll, the critical damage, the hit in the run report and its number, shown
  // whole even beyond the health that is left. Returns the damage after the roll.
  int RollAndShow(int dm);
  // The death's first steps: no more contacts, no attack, no walk, the death animation and sound.
  void Fall();
  // Back to the pool, parked, after the death animation.
  void Park();

 private:
  // The hero's damage, or where the kind falls back, 30 without one.
  void UseHeroDamage();
  // The hero's damage and critical values from the run state.
  void CopyHeroValues();
  engine::Task Attack_cor();

  FoeLogLines log_lines_;
  Walker walker_;
};

}  // namespace gatehold
