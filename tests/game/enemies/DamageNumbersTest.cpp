/*
 * Drives the pool of damage numbers in a small scene and checks how many can show, how a critical
 * one looks and how they age. Each test builds a Numbers, which gives the pool a builder for its
 * objects, then launches numbers at an enemy, lets frames pass and reads the active labels back.
 * The enemy is only a position to launch from.
 */
#include <gtest/gtest.h>

#include "game/enemies/Dmg_Text_PoolManager.h"
#include "game/enemies/Dmg_Text_Script.h"
#include "platform/ui/Image.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using testing::TestLaunch;

struct Numbers {
  TestLaunch launch;
  Dmg_Text_PoolManager* pool = nullptr;
  engine::SceneObject* enemy = nullptr;

  Numbers() {
    engine::Runtime& runtime = launch.runtime();
    runtime.Build([&] {
      pool = &runtime.CreateObject("Dmg_Text_Generator").AddComponent<Dmg_Text_PoolManager>();
      // The script reaches the label and the mark through handles, so both have to exist before
      // the handles are set.
      pool->text = [](engine::SceneObject& root) {
        auto& label = root.AddComponent<engine::Text>("", 30.0f, Dmg_Text_Script::kRed);
        auto& mark = root.runtime().CreateObject("Mark", &root).AddComponent<engine::Image>("");
        auto& script = root.AddComponent<Dmg_Text_Script>();
        script.myText = engine::HandleOf(label);
        script.mark = engine::HandleOf(mark);
        script.crit_scale = 1.5f;
      };
    });
    enemy = &runtime.CreateObject("Enemy");
    enemy->set_position({2.0f, 1.0f});
  }

  // Keeps the order of text_list, so index 0 is the first active object of the pool, not the
  // latest launched.
  std::vector<engine::Text*> Showing() {
    std::vector<engine::Text*> showing;
    for (auto& number : pool->text_list)
      if (number->active()) showing.push_back(number->GetComponent<engine::Text>());
    return showing;
  }
};

TEST(DamageNumbers, TenAtMostShowAndEachRisesAndFadesWithinASecond) {
  Numbers numbers;
  ASSERT_EQ(numbers.pool->text_list.size(), 10u);
  EXPECT_FLOAT_EQ(numbers.pool->text_list[0]->local_scale().x, 1.0f / 40.0f);
  // Each hit carries its own index as damage: "0" to "9" fill the ten objects, and hit 10 finds
  // none free.
  for (int hit = 0; hit < 11; ++hit) numbers.pool->LaunchText(*numbers.enemy, hit, false);
  auto showing = numbers.Showing();
  ASSERT_EQ(showing.size(), 10u) << "the eleventh hit shows nothing";
  EXPECT_EQ(showing[0]->text, "0");
  EXPECT_EQ(showing[9]->text, "9");

  numbers.launch.Frames(30);
  EXPECT_GT(numbers.pool->text_list[0]->position().y, 1.5f) << "it rises";
  numbers.launch.Frames(32);
  EXPECT_TRUE(numbers.Showing().empty()) << "gone after a second of game time";
}

TEST(DamageNumbers, OnlyCriticalNumbersAreYellowLargerAndMarked) {
  Numbers numbers;
  auto mark_alpha = [&](engine::Text* label) {
    return label->object().FindChild("Mark")->GetComponent<engine::Image>()->GetAlpha();
  };
  numbers.pool->LaunchText(*numbers.enemy, 37, true);
  engine::Text* first = numbers.Showing().at(0);
  EXPECT_EQ(first->color, Dmg_Text_Script::kCritYellow);
  EXPECT_EQ(first->text, "37") << "the number itself stays the plain decimal";
  EXPECT_FLOAT_EQ(first->font_size, 45.0f);
  EXPECT_FLOAT_EQ(mark_alpha(first), 1.0f);
  // Lets the first number run out so that its object is free again; the plain hit must then undo
  // the critical colour, size and mark.
  numbers.launch.Frames(70);
  numbers.pool->LaunchText(*numbers.enemy, 25, false);
  ASSERT_EQ(numbers.Showing().at(0), first) << "the same object is reused";
  EXPECT_EQ(first->color, Dmg_Text_Script::kRed);
  EXPECT_FLOAT_EQ(first->font_size, 30.0f);
  EXPECT_FLOAT_EQ(mark_alpha(first), 0.0f);
  // The first object is still showing 25, so this goes to the second one, which must reach 30 *
  // 1.5 = 45 by itself.
  numbers.pool->LaunchText(*numbers.enemy, 26, true);
  EXPECT_FLOAT_EQ(numbers.Showing().at(1)->font_size, 45.0f) << "a fresh object's first crit";
}

TEST(DamageNumbers, AStoppedClockHoldsThemWhereTheyAre) {
  Numbers numbers;
  numbers.pool->LaunchText(*numbers.enemy, 5, false);
  numbers.launch.Frames(10);
  engine::Text* label = numbers.Showing().at(0);
  float alpha = label->GetAlpha();
  float y = label->object().position().y;
  // The 120 frames outlast a number's normal life, so a fade on unscaled time would be noticed.
  numbers.launch.runtime().clock().set_time_scale(0.0f);
  numbers.launch.Frames(120);
  EXPECT_FLOAT_EQ(label->GetAlpha(), alpha);
  EXPECT_FLOAT_EQ(label->object().position().y, y);
  EXPECT_TRUE(label->object().active());
}

}  // namespace
}  // namespace gatehold
