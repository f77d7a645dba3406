#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace gatehold {

class WeaponPoolManager;

// The hero's shooter. It answers the battle input with the hero's animation triggers, launches a
// projectile when the throw animation reaches its release point (`Shooting`), spends stamina on
// every throw and regains it over time. A throw made with 23 stamina or less is the last one:
// after its launch the hero is exhausted for 3 seconds of game time, throws nothing, regains
// stamina more slowly, and the stamina bar's fill is red until he recovers.
class Shoot : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    // True while the hero's animation is in any state but "Idle"; the input ignores touches
    // that begin then.
    bool anim_play = false;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  // Settings from the hero's template.
  engine::Handle<WeaponPoolManager> weapon_system;
  std::shared_ptr<const engine::AudioClip> exhaust_sound;
  std::shared_ptr<const engine::AudioClip> shoot_sound;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::SceneObject> weaponPosition;

  bool exhausted = false;
  bool start_exhaust_animation = false;
  float stamina = 0.0f;
  float stRegen = 0.0f;
  float maxStamina = 0.0f;
  const float shootCost = 23.0f;
  engine::Handle<engine::Slider> stSlider;
  engine::Handle<engine::Image> fill;
  engine::Handle<engine::SceneObject> tempFill;

  // Regeneration while exhausted is divided by this.
  static constexpr float kExhaustedRegenDivisor = 1.8f;
  static constexpr float kExhaustedSeconds = 3.0f;
  static constexpr engine::Color kExhaustedFill{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kRecoveredFill{0.0f, 1.0f, 0.0f, 1.0f};

  Shoot();

  void OnFirstFrame() override;
  void OnFrame() override;
  void HashState(engine::StateHasher& hasher) const override;

  // The input's handlers.
  void PreShoot();
  void Shot();
  void NotShoot();

  // The release point of the throw animation.
  void Shooting();
  // Ends the refusal of throws at once (the slower regeneration and the red fill stay).
  void RecoverFunc();
  // Takes the handlers off the input's events; called before the battle scene is left.
  void clear();

 private:
  void Exhausted();
  void Recover();
  void SetTrigger(std::string_view trigger);
  void ShowStamina();
  void SetInputExhausted(bool value);
};

}  // namespace gatehold
