#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/enemies/Enemy.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ObjectTemplate.h"
#include "support/JsonPrinting.h"
#include "support/TestLaunch.h"

namespace engine {
class AnimatorController;
class AudioSystem;
class SilentAudioBackend;
}  // namespace engine

namespace gatehold {
class Data;
class Dmg_Text_PoolManager;
class RunJournal;
class Werevolf;
}  // namespace gatehold

namespace gatehold::testing {

inline constexpr std::string_view kTestAttackClip = "test_attack";
inline constexpr std::string_view kTestDeathClip = "test_death";

// A controller as small as an enemy's can be: it walks, stands once "Prepare" comes, strikes
// (DoDmg as the attack begins, so each blow marks its "Attack" trigger) and dies, calling
// Inactive one second after "Death".
std::shared_ptr<const engine::AnimatorController> TinyEnemyController();

// What MinimalEnemy builds around the enemy component that `add` makes; the werevolf also gets
// its hidden regeneration effect.
engine::ObjectTemplate MinimalEnemyAround(std::function<Enemy&(engine::SceneObject& root)> add,
                                          bool werevolf);

// An enemy with only what its behaviour touches: its component `Kind` (Enemy or RangeEnemy made
// with an EnemyKind in `args`, or a class that knows its kind) with the kind's values, a kinematic
// body with a 1 x 1 box on its feet, an audio player, an animator, a point for the damage numbers
// and, for the werevolf, its hidden regeneration effect.
template <typename Kind, typename... Args>
engine::ObjectTemplate MinimalEnemy(const Args&... args) {
  return MinimalEnemyAround(
      [args...](engine::SceneObject& root) -> Enemy& { return root.AddComponent<Kind>(args...); },
      std::is_same_v<Kind, Werevolf>);
}

// A battle without scene: a fresh launch with tweens, animation, physics, silent audio (with two
// short clips for the enemies) and the run's journal; the run state Data at castle level 0 and
// hero 0 (damage 28, no critical chance); and the ten damage numbers of "Dmg_Text_Generator".
// One frame has run, so the castle's health is set.
class BattleFixture {
 public:
  explicit BattleFixture(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {});

  TestLaunch& launch() { return launch_; }
  engine::Runtime& runtime() { return launch_.runtime(); }
  Data& data() { return *data_; }
  engine::SilentAudioBackend& audio();

  void Frames(int count) { launch_.Frames(count); }
  void Seconds(double seconds) { launch_.Seconds(seconds); }
  double now() { return runtime().clock().time(); }

  // Makes an enemy at `at` and launches it as its pool would.
  template <typename Kind, typename... Args>
  Kind& Spawn(engine::Vec2 at, const Args&... args) {
    engine::SceneObject& object =
        runtime().Instantiate(MinimalEnemy<Kind>(args...), "Enemy", nullptr, at);
    Kind& enemy = *object.GetComponent<Kind>();
    enemy.Become_Normal();
    return enemy;
  }

  // The texts of the damage numbers showing now, in the pool's order.
  std::vector<std::string> ShownNumbers() const;

  // The journal's events of one kind, in order.
  std::vector<nlohmann::json> Events(std::string_view event) const;

 private:
  TestLaunch launch_;
  engine::AudioSystem* audio_ = nullptr;
  RunJournal* journal_ = nullptr;
  Data* data_ = nullptr;
  Dmg_Text_PoolManager* numbers_ = nullptr;
};

}  // namespace gatehold::testing
