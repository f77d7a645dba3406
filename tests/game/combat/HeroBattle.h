#pragma once

#include <initializer_list>

#include "CombatLaunch.h"
#include "content/Layout.h"
#include "content/Ui.h"
#include "content/battle/BattleInput.h"
#include "content/battle/Ground.h"
#include "content/battle/Heroes.h"
#include "content/battle/StaminaBar.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "game/combat/WeaponPoolManager.h"
#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "platform/animation/Animator.h"

namespace gatehold::testing {

// The combat part of a battle scene: the input, the ground and castle wall, the stamina bar on
// its canvas, the run state and the chosen hero on the wall walk, with the run's timeline.
struct HeroBattle {
  static constexpr engine::Vec2 kFeet = content::layout::kCastle + content::layout::kHeroOnWall;

  CombatLaunch launch;
  RunJournal& journal;
  int hero_index;
  int weapon_level;
  engine::SceneObject* hero = nullptr;
  Shoot* shooter = nullptr;
  WeaponPoolManager* pool = nullptr;
  engine::Slider* bar = nullptr;
  Data* data = nullptr;

  explicit HeroBattle(int hero = 0, int level = 0,
                      std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch(record),
        journal(launch.runtime().AddSystem<RunJournal>(launch.runtime())),
        hero_index(hero),
        weapon_level(level) {
    engine::Runtime& runtime = launch.runtime();
    content::RegisterHeroTemplates(runtime);
    runtime.RegisterScene(1, [this](engine::Runtime& scene) { Build(scene); });
    runtime.LoadScene(1);
    launch.Frames(1);
  }

  void Build(engine::Runtime& scene) {
    content::BuildBattleInput(scene);
    content::BuildGround(scene);
    engine::SceneObject& canvas = content::ui::ScreenCanvas(scene, "BattleCanvas");
    bar = &content::BuildStaminaBar(scene, canvas);
    data = &scene.CreateObject("Data").AddComponent<Data>();
    hero =
        scene.MakeFromTemplate(content::HeroTemplatePath(hero_index, weapon_level), nullptr, kFeet);
    shooter = hero ? hero->GetComponent<Shoot>() : nullptr;
    pool = hero ? hero->GetComponentInChildren<WeaponPoolManager>() : nullptr;
  }

  EventManager& input() { return *EventManager::Of(launch.runtime()).instance; }
  engine::Animator& animator() { return *hero->GetComponent<engine::Animator>(); }
  engine::SceneObject& launch_point() { return *hero->FindChild("WeaponPosition"); }

  // A quick swipe from the middle of the aiming area, then time for the throw to end.
  void Throw(engine::Vec2 swipe = {150, 150}) {
    launch.Swipe({300, 200}, engine::Vec2{300, 200} + swipe);
    launch.Seconds(0.5);
  }

  int Count(std::string_view event) const {
    int count = 0;
    for (const auto& entry : journal.timeline())
      if (entry.event == event) ++count;
    return count;
  }

  int InFlight() const {
    int count = 0;
    for (const auto& entry : pool->weapon_list)
      if (entry && entry->active_self()) ++count;
    return count;
  }
};

}  // namespace gatehold::testing
