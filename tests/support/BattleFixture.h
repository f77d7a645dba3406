#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/JournalJson.h"

#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/Dmg_Text_Script.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/Werevolf.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "support/TestLaunch.h"

namespace gatehold::testing {

inline constexpr std::string_view kTestAttackClip = "test_attack";
inline constexpr std::string_view kTestDeathClip = "test_death";

// A controller as small as an enemy's can be: it walks, stands once "Prepare" comes, strikes
// (DoDmg as the attack begins, so each blow marks its "Attack" trigger) and dies, calling
// Inactive one second after "Death".
inline std::shared_ptr<const engine::AnimatorController> TinyEnemyController() {
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {
      engine::AnimationState{.name = "Walk", .length = 1.0f, .loop = true},
      engine::AnimationState{.name = "Idle", .length = 1.0f, .loop = true},
      engine::AnimationState{
          .name = "Attack", .length = 0.5f, .next = "Idle", .events = {{0.0f, "DoDmg"}}},
      engine::AnimationState{.name = "Death", .length = 1.0f, .events = {{1.0f, "Inactive"}}},
  };
  layer.transitions = {{"Walk", "Prepare", "Idle"},
                       {"Idle", "Attack", "Attack"},
                       {"", "Death", "Death"},
                       {"Death", "AfterDeath", "Walk"}};
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "TinyEnemy");
}

// An enemy with only what its behaviour touches: its component `Kind` (Enemy or RangeEnemy made
// with an EnemyKind in `args`, or a class that knows its kind) with the kind's values, a kinematic
// body with a 1 x 1 box on its feet, an audio player, an animator, a point for the damage numbers
// and, for the werevolf, its hidden regeneration effect.
template <typename Kind, typename... Args>
engine::ObjectTemplate MinimalEnemy(const Args&... args) {
  auto controller = TinyEnemyController();
  return [controller, args...](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    root.set_tag("Enemy");
    root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.type = engine::BodyType::kKinematic, .gravity_scale = 0.0f});
    auto& box = root.AddComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f});
    box.set_offset({0.0f, 0.5f});
    auto& music = root.AddComponent<engine::AudioPlayer>();
    auto& animator = root.AddComponent<engine::Animator>(controller);
    engine::SceneObject& point = runtime.CreateObject("dmg_text_position", &root);
    point.set_local_position({0.0f, 1.2f});
    auto& enemy = root.AddComponent<Kind>(args...);
    enemy.ApplyStats(enemy.enemy_kind().stats);
    enemy.myAnim = engine::HandleOf(animator);
    enemy.me = engine::HandleOf(box);
    enemy.me_music = engine::HandleOf(music);
    enemy.dmg_text_position = engine::HandleOf(point);
    if (auto* audio = runtime.FindSystem<engine::AudioSystem>()) {
      if (audio->HasClip(kTestAttackClip)) enemy.Attack_Sound = audio->FindClip(kTestAttackClip);
      if (audio->HasClip(kTestDeathClip)) enemy.Death_Sound = audio->FindClip(kTestDeathClip);
    }
    if constexpr (std::is_same_v<Kind, Werevolf>) {
      engine::SceneObject& glow = runtime.CreateObject("health_regen", &root);
      glow.SetActive(false);
      enemy.health_regen = engine::HandleOf(glow);
    }
  };
}

// A battle without scene: a fresh launch with tweens, animation, physics, silent audio (with two
// short clips for the enemies) and the run's journal; the run state Data at castle level 0 and
// hero 0 (damage 28, no critical chance); and the ten damage numbers of "Dmg_Text_Generator".
// One frame has run, so the castle's health is set.
class BattleFixture {
 public:
  explicit BattleFixture(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch_(record) {
    engine::Runtime& runtime = launch_.runtime();
    runtime.AddSystem<engine::TweenSystem>();
    runtime.AddSystem<engine::AnimationSystem>(runtime);
    runtime.AddSystem<engine::PhysicsWorld>();
    audio_ = &runtime.AddSystem<engine::AudioSystem>(runtime, engine::AudioOutput::kSilent);
    audio_->AddClip(std::string(kTestAttackClip), engine::synth::Silence(0.1));
    audio_->AddClip(std::string(kTestDeathClip), engine::synth::Silence(0.1));
    journal_ = &runtime.AddSystem<RunJournal>(runtime);
    runtime.Build([&] {
      data_ = &runtime.CreateObject("Data").AddComponent<Data>();
      numbers_ = &runtime.CreateObject("Dmg_Text_Generator").AddComponent<Dmg_Text_PoolManager>();
      numbers_->text = [](engine::SceneObject& root) {
        auto& label = root.AddComponent<engine::Text>("", 30.0f, Dmg_Text_Script::kRed);
        root.AddComponent<Dmg_Text_Script>().myText = engine::HandleOf(label);
      };
    });
    launch_.Frames(1);
  }

  TestLaunch& launch() { return launch_; }
  engine::Runtime& runtime() { return launch_.runtime(); }
  Data& data() { return *data_; }
  engine::SilentAudioBackend& audio() { return *audio_->silent(); }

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
  std::vector<std::string> ShownNumbers() const {
    std::vector<std::string> shown;
    for (const auto& number : numbers_->text_list)
      if (number && number->active()) shown.push_back(number->GetComponent<engine::Text>()->text);
    return shown;
  }

  // The journal's events of one kind, in order.
  std::vector<nlohmann::json> Events(std::string_view event) const {
    std::vector<nlohmann::json> found;
    for (const auto& entry : journal_->timeline())
      if (entry.event == event) found.push_back(app::ToJson(entry));
    return found;
  }

 private:
  TestLaunch launch_;
  engine::AudioSystem* audio_ = nullptr;
  RunJournal* journal_ = nullptr;
  Data* data_ = nullptr;
  Dmg_Text_PoolManager* numbers_ = nullptr;
};

}  // namespace gatehold::testing
