/*
 * Sets up a battle with no scene and builds the enemies put into it. The constructor adds the
 * systems, creates the run data and the damage numbers inside Build, then runs one frame. Enemies
 * come from the template of MinimalEnemyAround, which joins an enemy component to its parts and to
 * the clips the constructor registered. ShownNumbers and Events then read back what the battle
 * did.
 */
#include "support/BattleFixture.h"

#include <utility>

#include "app/JournalJson.h"
#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/Dmg_Text_Script.h"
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

// The fixture's work is compiled here once rather than in every test that uses it.
namespace gatehold::testing {

std::shared_ptr<const engine::AnimatorController> TinyEnemyController() {
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {
      engine::AnimationState{.name = "Walk", .length = 1.0f, .loop = true},
      engine::AnimationState{.name = "Idle", .length = 1.0f, .loop = true},
      engine::AnimationState{
          .name = "Attack", .length = 0.5f, .next = "Idle", .events = {{0.0f, "DoDmg"}}},
      engine::AnimationState{.name = "Death", .length = 1.0f, .events = {{1.0f, "Inactive"}}},
  };
  // Rows read from state, trigger, target. Walk has no "Attack" row, so an enemy must get
  // "Prepare" and stand in Idle before "Attack" can strike; "AfterDeath" takes a dead one back to
  // Walk for its next use.
  layer.transitions = {{"Walk", "Prepare", "Idle"},
                       {"Idle", "Attack", "Attack"},
                       {"", "Death", "Death"},
                       {"Death", "AfterDeath", "Walk"}};
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "TinyEnemy");
}

engine::ObjectTemplate MinimalEnemyAround(std::function<Enemy&(engine::SceneObject& root)> add,
                                          bool werevolf) {
  auto controller = TinyEnemyController();
  // Captured by value because the template runs after this function has returned. Enemies made
  // from one template share one controller.
  return [controller, add = std::move(add), werevolf](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    root.set_tag("Enemy");
    root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.type = engine::BodyType::kKinematic, .gravity_scale = 0.0f});
    auto& box = root.AddComponent<engine::BoxCollider>(engine::Vec2{1.0f, 1.0f});
    // Half the box's height: the box reaches from y 0 to 1, so the object's origin is at the feet.
    box.set_offset({0.0f, 0.5f});
    auto& music = root.AddComponent<engine::AudioPlayer>();
    auto& animator = root.AddComponent<engine::Animator>(controller);
    engine::SceneObject& point = runtime.CreateObject("dmg_text_position", &root);
    point.set_local_position({0.0f, 1.2f});
    // The component is added before its handles are set below, so code that runs while it is being
    // added cannot use them yet.
    Enemy& enemy = add(root);
    enemy.ApplyStats(enemy.enemy_kind().stats);
    enemy.myAnim = engine::HandleOf(animator);
    enemy.me = engine::HandleOf(box);
    enemy.me_music = engine::HandleOf(music);
    enemy.dmg_text_position = engine::HandleOf(point);
    // Sounds are optional: without an audio system or these clips the enemy keeps the handles it
    // had.
    if (auto* audio = runtime.FindSystem<engine::AudioSystem>()) {
      if (audio->HasClip(kTestAttackClip)) enemy.Attack_Sound = audio->FindClip(kTestAttackClip);
      if (audio->HasClip(kTestDeathClip)) enemy.Death_Sound = audio->FindClip(kTestDeathClip);
    }
    if (werevolf) {
      engine::SceneObject& glow = runtime.CreateObject("health_regen", &root);
      glow.SetActive(false);
      // The cast is unchecked, so `werevolf` may be true only when `add` makes a Werevolf;
      // MinimalEnemy derives the flag from the exact type.
      static_cast<Werevolf&>(enemy).health_regen = engine::HandleOf(glow);
    }
  };
}

BattleFixture::BattleFixture(std::initializer_list<engine::MemoryPreferenceStore::Entry> record)
    : launch_(record) {
  engine::Runtime& runtime = launch_.runtime();
  runtime.AddSystem<engine::TweenSystem>();
  runtime.AddSystem<engine::AnimationSystem>(runtime);
  runtime.AddSystem<engine::PhysicsWorld>();
  audio_ = &runtime.AddSystem<engine::AudioSystem>(runtime, engine::AudioOutput::kSilent);
  // The clips must be registered before the first Spawn, because the enemy template looks them up
  // while it builds the enemy.
  audio_->AddClip(std::string(kTestAttackClip), engine::synth::Silence(0.1));
  audio_->AddClip(std::string(kTestDeathClip), engine::synth::Silence(0.1));
  journal_ = &runtime.AddSystem<RunJournal>(runtime);
  runtime.Build([&] {
    data_ = &runtime.CreateObject("Data").AddComponent<Data>();
    numbers_ = &runtime.CreateObject("Dmg_Text_Generator").AddComponent<Dmg_Text_PoolManager>();
    // The label and its script sit on the same object, which is how ShownNumbers can get the text
    // from the pooled object itself.
    numbers_->text = [](engine::SceneObject& root) {
      auto& label = root.AddComponent<engine::Text>("", 30.0f, Dmg_Text_Script::kRed);
      root.AddComponent<Dmg_Text_Script>().myText = engine::HandleOf(label);
    };
  });
  launch_.Frames(1);
}

engine::SilentAudioBackend& BattleFixture::audio() {
  // Relies on the constructor having chosen the silent output; the pointer is not checked.
  return *audio_->silent();
}

std::vector<std::string> BattleFixture::ShownNumbers() const {
  std::vector<std::string> shown;
  // Empty slots and numbers that are not active are skipped, so the result is empty when nothing
  // shows.
  for (const auto& number : numbers_->text_list)
    if (number && number->active()) shown.push_back(number->GetComponent<engine::Text>()->text);
  return shown;
}

std::vector<nlohmann::json> BattleFixture::Events(std::string_view event) const {
  std::vector<nlohmann::json> found;
  // The name must match exactly; an unknown one gives an empty list, not an error.
  for (const auto& entry : journal_->timeline())
    if (entry.event == event) found.push_back(app::ToJson(entry));
  return found;
}

}  // namespace gatehold::testing
