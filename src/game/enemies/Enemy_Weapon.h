#pragma once

#include <string_view>

#include "game/enemies/Walker.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Task.h"
#include "platform/Vec2.h"

namespace engine {
class AudioPlayer;
class TweenSystem;
}  // namespace engine

namespace gatehold {

// A ranged enemy's projectile. TurnOn sends it from where its pool put it to the landing point
// on the castle in `time` seconds; on arrival it does the damage fixed at launch, whatever has
// become of its thrower, plays its impact out of sight and frees itself a second later. It has
// no contacts of its own: nothing on the way stops it.
class Enemy_Weapon : public engine::Component {
 public:
  static constexpr engine::Vec2 kOutOfSight{100.0f, 100.0f};
  static constexpr float kFreeAfterLanding = 1.0f;  // seconds, for the impact to play out

  int my_dmg = 0;                                    // set at each launch
  engine::Handle<engine::AudioPlayer> Attack_Music;  // the impact, on the projectile's own player
  float time = 1.0f;                                 // seconds from the muzzle to the landing point

  // Starts the flight to `target`; `dmg` is what it does on arrival.
  virtual void TurnOn(engine::Vec2 target, int dmg);
  // The arrival; the tween's completion calls it.
  void DoDmg();

  // The thrower's kind, named in the run report's castle hit (a static name of its class).
  void set_thrower(std::string_view kind) { thrower_ = kind; }
  std::string_view thrower() const { return thrower_; }

 protected:
  engine::TweenSystem* tweens();

 private:
  engine::Task Inactive();

  std::string_view thrower_ = "Enemy";
  Walker flight_;
};

}  // namespace gatehold
