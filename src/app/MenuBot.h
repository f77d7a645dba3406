#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WatchedObject.h"
#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"

namespace engine {
class Button;
class Input;
class Runtime;
}  // namespace engine

namespace gatehold::app {

// Plays the menus between battles as a finger would, through synthetic taps on the buttons as
// they are laid out: it picks the hero it can best afford to grow (unlocking a new hero when
// the balance allows), buys the cheapest upgrade while the balance allows, watches the rewarded
// video when its button is interactable, and presses Continue. From the results of a battle it
// goes back to the menu. It writes one row per battle for the run report.
class MenuBot : public engine::RuntimeSystem {
 public:
  // Frames the results screen stays before the bot leaves it (the program may stop first).
  static constexpr int kResultsFrames = 45;

  explicit MenuBot(engine::Runtime& runtime) : runtime_(runtime) {}

  void PollInput() override;

  // One row per battle: hero, levels, diamonds before and after, what was bought, the seconds
  // survived and the points.
  const nlohmann::json& runs() const { return runs_; }

 private:
  void InMenu();
  void InCarousel();
  void InUpgradeMenu();
  void InDiamondScreen();
  void AtResults();
  void StartVisit();
  int ChooseHero() const;
  bool Tap(engine::Button* button);
  bool Tap(const char* name);
  bool Tap(const char* parent, const char* name);
  engine::Input* input() const;

  engine::Runtime& runtime_;
  std::optional<engine::Vec2> finger_;  // a tap under way: down this frame, up the next
  int wait_ = 0;
  // The menu visit before a battle.
  bool in_visit_ = false;
  int target_hero_ = -1;
  int shop_stage_ = 0;  // 0 not yet, 1 went to watch, 2 watched or gave up
  nlohmann::json row_;
  // The battle.
  bool recorded_ = false;
  WatchedObject results_{"AfterDeathMenu"};
  int results_frames_ = 0;
  nlohmann::json runs_ = nlohmann::json::array();
};

}  // namespace gatehold::app
