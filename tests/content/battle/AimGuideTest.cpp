#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Game.h"
#include "content/battle/AimGuide.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "game/combat/WeaponPoolManager.h"
#include "game/core/GameOptions.h"
#include "platform/Services.h"
#include "platform/StateHash.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using engine::Vec2;

// The battle as the game builds it, on an off-screen phone screen of 844 x 390 points at three
// pixels a point.
struct PhoneBattle {
  static constexpr float kScale = 3.0f;
  std::unique_ptr<engine::Window> window;  // outlives the runtime
  testing::TestLaunch launch;

  explicit PhoneBattle(std::initializer_list<engine::MemoryPreferenceStore::Entry> record =
                           {{"Tutorial", "was_showed"}})
      : launch(record) {
    engine::WindowOptions options;
    options.headless = true;
    options.width = 844;
    options.height = 390;
    options.device_scale = kScale;
    window = engine::Window::Open(options);
    engine::InstallServices(runtime(), window.get(), engine::AudioOutput::kSilent);
    content::InstallGame(runtime(), {.start_scene = 1, .render_sounds = false});
    Frames(2);
  }

  engine::Runtime& runtime() { return launch.runtime(); }
  engine::Input& input() { return *runtime().FindSystem<engine::Input>(); }
  // The arc for the touch under way, as the next draw shows it.
  const content::AimGuide::Arc& arc() {
    return runtime().FindSystem<content::AimGuide>()->Refresh();
  }
  void Frames(int count, bool draw = false) {
    for (int i = 0; i < count; ++i) {
      runtime().Update(1.0 / 60.0);
      if (draw) runtime().Draw();
    }
  }
  // A finger down at `from` and moved by `swipe`, both in points; it stays down.
  void Hold(Vec2 from, Vec2 swipe) {
    input().InjectTouch(1, engine::TouchPhase::kBegan, from * kScale);
    Frames(2);
    input().InjectTouch(1, engine::TouchPhase::kMoved, (from + swipe) * kScale);
    Frames(1);
  }
  void Lift(Vec2 at) {
    input().InjectTouch(1, engine::TouchPhase::kEnded, at * kScale);
    Frames(1);
  }
};

constexpr Vec2 kFrom{250, 100};  // points, well inside the aiming area

// The arc shows where the throw comes down: a real throw with that swipe lands there.
TEST(AimGuide, TheArcEndsWhereTheThrowLands) {
  PhoneBattle battle;
  const Vec2 swipe = engine::Rotated({60.0f, 0.0f}, 30.0f);
  battle.Hold(kFrom, swipe);
  const content::AimGuide::Arc& arc = battle.arc();
  ASSERT_TRUE(arc.shown);
  EXPECT_FALSE(arc.refused);
  ASSERT_GE(arc.dots.size(), 3u);
  Vec2 landing = arc.landing;

  battle.Lift(kFrom + swipe);
  EXPECT_FALSE(battle.arc().shown) << "gone as the finger lifts";
  engine::SceneObject* hero = battle.runtime().FindWithTag("Player");
  ASSERT_TRUE(hero);
  auto* pool = hero->GetComponentInChildren<WeaponPoolManager>();
  engine::SceneObject* projectile = nullptr;
  for (int frame = 0; frame < 300; ++frame) {
    battle.Frames(1);
    for (const auto& member : pool->weapon_list)
      if (member && member->active_self()) projectile = member.get();
    if (projectile && !projectile->active_self()) break;
  }
  ASSERT_TRUE(projectile) << "the release threw";
  EXPECT_NEAR(projectile->position().x, landing.x, 0.35f) << "where the projectile came down";
}

TEST(AimGuide, FadesWhenTheReleaseWouldThrowNothingAndHidesWhereItDoesNotApply) {
  struct Case {
    const char* what;
    Vec2 from, swipe;
    bool exhausted;
    bool shown, refused;
  };
  const Case cases[] = {
      {"a throw", kFrom, {80, 40}, false, true, false},
      {"too short", kFrom, {30, 10}, false, true, true},
      {"leftwards", kFrom, {-60, 40}, false, true, true},
      {"exhausted", kFrom, {80, 40}, true, true, true},
      {"begun above the aiming area", {250, 380}, {80, -40}, false, false, false},
  };
  for (const Case& c : cases) {
    PhoneBattle battle;
    EventManager::Of(battle.runtime()).instance->exhausted = c.exhausted;
    battle.Hold(c.from, c.swipe);
    const content::AimGuide::Arc& arc = battle.arc();
    EXPECT_EQ(arc.shown, c.shown) << c.what;
    if (c.shown) {
      EXPECT_EQ(arc.refused, c.refused) << c.what;
    }
  }

  {
    PhoneBattle slow;
    slow.Hold(kFrom, {80, 40});
    slow.Frames(50);  // held past 0.8 s
    EXPECT_TRUE(slow.arc().refused) << "too slow to throw";
  }
  PhoneBattle switched_off({{"Tutorial", "was_showed"}, {option_keys::kHideAimGuide, 1}});
  switched_off.Hold(kFrom, {80, 40});
  EXPECT_FALSE(switched_off.arc().shown) << "the option is off";
}

// Drawing the guide is no part of the battle: the same touches give the same state with it and
// without it.
TEST(AimGuide, LeavesTheBattleAsItIs) {
  auto play = [](bool shown) {
    PhoneBattle battle({{"Tutorial", "was_showed"}, {option_keys::kHideAimGuide, shown ? 0 : 1}});
    for (int i = 0; i < 3; ++i) {
      Vec2 swipe{70.0f + 20.0f * static_cast<float>(i), 40};
      battle.Hold(kFrom, swipe);
      battle.Frames(3, true);
      EXPECT_EQ(battle.arc().shown, shown);
      battle.Lift(kFrom + swipe);
      battle.Frames(30, true);
    }
    battle.runtime().preferences().SetInt(option_keys::kHideAimGuide, 0);
    return engine::HashOf(battle.runtime());
  };
  EXPECT_EQ(play(true), play(false));
}

}  // namespace
}  // namespace gatehold
