#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "content/Layout.h"
#include "content/battle/EnemyTemplates.h"
#include "content/battle/HeroKinds.h"
#include "game/combat/HeroBattle.h"
#include "game/combat/HeroThrow.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Raven.h"
#include "platform/physics/BoxCollider.h"

namespace gatehold::content {
namespace {

using engine::Vec2;

// A melee enemy standing where it strikes the castle: its body's box in the world.
struct Striker {
  std::string kind;
  Vec2 low;   // lower left corner
  Vec2 high;  // upper right corner
};

std::vector<Striker> StrikersAtTheirAttackPoints(engine::Runtime& runtime) {
  RegisterEnemyTemplates(runtime);
  std::vector<Striker> strikers;
  for (std::string_view path : kMeleeEnemyTemplates) {
    engine::SceneObject* enemy = runtime.MakeFromTemplate(path);
    if (!enemy) continue;
    auto* stats = enemy->GetComponent<Enemy>();
    auto* box = enemy->GetComponent<engine::BoxCollider>();
    bool raven = path == kRavenTemplate;
    // Walkers stand on the ground (the claw a step nearer); the raven drops onto the castle.
    float feet = raven ? 1.2f - Raven::kFallDistance
                       : layout::kGroundY - (path == kEnemyClawTemplate ? 0.1f : 0.0f);
    Vec2 at{stats->target, feet};
    Vec2 middle = at + Vec2{box->offset().x * std::abs(enemy->scale().x),
                            box->offset().y * std::abs(enemy->scale().y)};
    Vec2 half{0.5f * box->size().x * std::abs(enemy->scale().x),
              0.5f * box->size().y * std::abs(enemy->scale().y)};
    strikers.push_back({enemy->name(), middle - half, middle + half});
    runtime.Remove(*enemy);
  }
  return strikers;
}

// Whether the flight meets the box (grown by the projectile's own size) before the ground.
bool Hits(const TrajectoryModel& model, const Striker& striker, float size) {
  for (int step = 1; step < 300; ++step) {
    Vec2 at = model.PositionAfter(step);
    if (at.y - size < layout::kGroundY) return false;
    if (at.x >= striker.low.x - size && at.x <= striker.high.x + size &&
        at.y >= striker.low.y - size && at.y <= striker.high.y + size)
      return true;
  }
  return false;
}

// Counts the throws the input lets through.
struct SwipeCounter : engine::Component {
  int swipes = 0;
  void OnCreated() override {
    EventManager::Of(runtime()).swipe.Subscribe(*this, &SwipeCounter::Count);
  }
  void Count() { ++swipes; }
};

struct Screen {
  const char* name;
  int pixel_width, pixel_height, window_width, window_height;
  float finger_pixels_per_point;  // how far the finger moves on the glass for one point
};

// Lengths in points of a swipe at 15, 30 or 45 degrees that hits, swiped through the input as a
// player does, on each screen. "phone, measured in pixels" is how the input measured before it used
// points: the same phone, told one pixel a point.
TEST(SwipeReach, APhoneHitsAStrikerWithTheSameSwipesAsAPlainScreen) {
  const Screen screens[] = {
      {"1280 x 720 at scale 1", 1280, 720, 1280, 720, 1.0f},
      {"844 x 390 at scale 3", 2532, 1170, 844, 390, 3.0f},
      {"844 x 390 at scale 3, measured in pixels", 2532, 1170, 2532, 1170, 3.0f},
  };
  constexpr float kAngles[] = {15.0f, 30.0f, 45.0f};
  // [screen][striker]: the lengths that hit at some angle, each angle's apart.
  std::vector<std::vector<std::vector<int>>> reach;
  std::vector<Striker> strikers;
  for (const Screen& screen : screens) {
    testing::HeroBattle battle(0);
    strikers = StrikersAtTheirAttackPoints(battle.launch.runtime());
    auto& counter = battle.launch.runtime().CreateObject("Counter").AddComponent<SwipeCounter>();
    battle.launch.Frames(1);
    battle.launch.input().SetScreenSize(screen.pixel_width, screen.pixel_height,
                                        screen.window_width, screen.window_height);
    auto setup = HeroThrowSetup(battle.launch.runtime(), *battle.shooter);
    ASSERT_TRUE(setup);
    float size = LandingClearance(0);
    std::vector<std::vector<int>> lengths(strikers.size());
    for (float degrees : kAngles) {
      for (int length = 5; length <= 250; ++length) {
        Vec2 from = Vec2{250, 100} * screen.finger_pixels_per_point;
        Vec2 swipe = engine::Rotated({static_cast<float>(length), 0.0f}, degrees) *
                     screen.finger_pixels_per_point;
        int swipes = counter.swipes;
        battle.launch.Swipe(from, from + swipe, 6);
        battle.launch.Seconds(0.6);  // the throw ends; stamina is not spent on a model
        battle.shooter->stamina = battle.shooter->maxStamina;
        if (counter.swipes == swipes) continue;
        setup->swipe = EventManager::Of(battle.launch.runtime()).Napram;
        TrajectoryModel model(*setup);
        for (size_t i = 0; i < strikers.size(); ++i)
          if (Hits(model, strikers[i], size)) lengths[i].push_back(length);
      }
    }
    for (auto& list : lengths) std::sort(list.begin(), list.end());
    reach.push_back(lengths);
  }

  auto range = [](const std::vector<int>& lengths) {
    if (lengths.empty()) return std::string("none");
    return std::to_string(lengths.front()) + "-" + std::to_string(lengths.back());
  };
  for (size_t i = 0; i < strikers.size(); ++i) {
    // The same swipes as at scale 1, but for a point of rounding at the ends.
    ASSERT_EQ(reach[1][i].empty(), reach[0][i].empty()) << strikers[i].kind;
    if (!reach[0][i].empty()) {
      EXPECT_NEAR(reach[1][i].front(), reach[0][i].front(), 1) << strikers[i].kind;
      EXPECT_NEAR(reach[1][i].back(), reach[0][i].back(), 1) << strikers[i].kind;
    }
    std::cout << "[ reach    ] " << strikers[i].kind << ": scale 1 " << range(reach[0][i])
              << " px; phone before " << range(reach[2][i]) << " CSS px, after "
              << range(reach[1][i]) << " CSS px\n";
  }
  // Those that stand on the field are within reach of a swipe longer than the shortest.
  for (size_t i = 0; i < strikers.size(); ++i) {
    bool on_the_field = strikers[i].kind != "Raven";
    EXPECT_TRUE(!on_the_field || !reach[0][i].empty()) << strikers[i].kind;
  }
}

}  // namespace
}  // namespace gatehold::content
