#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/PreferenceTransaction.h"
#include "platform/RuntimeContext.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

namespace gatehold {

class Time_Handler;

// The state of one battle: the castle's health, the hero's statistics for this battle, and the
// run's counters. Enemies hurt the castle and pay their rewards through `instance`.
class Data : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<Data> instance;
    int CastleHealth = 0;
    int heroDmg = 0;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  bool death = false;
  int diamonds_collected = 0;
  int points_collected = 0;
  int monsters_slayed = 0;
  int boss_slayed = 0;
  std::string curr_points_str;
  std::string max_points_str;

  int max_health = 0;
  int max_stamina = 0;
  int st_regen = 0;
  int crit_chance = 0;
  float crit_power = 0.0f;
  int weapon = 0;

  // Statistic tables by level; a scene may give other values.
  std::array<int, 7> castle_max_healt_array = {100, 200, 400, 600, 1000, 1500, 2000};
  std::array<int, 7> stamina_max_array1 = {100, 110, 125, 150, 175, 200, 230};
  std::array<int, 7> stam_regen_array2 = {15, 16, 17, 19, 21, 23, 25};
  std::array<int, 7> crit_chance_array1 = {0, 5, 10, 15, 20, 25, 30};
  std::array<float, 7> crit_power_array1 = {1.25f, 1.5f, 1.75f, 2.0f, 2.3f, 2.6f, 3.0f};

  // Hero damage by hero index: base at weapon level 0 and the step per level.
  static constexpr std::array<int, 6> kHeroDamageBase = {28, 25, 22, 23, 26, 30};
  static constexpr std::array<int, 6> kHeroDamageStep = {9, 7, 5, 6, 8, 10};

  // Settings from the battle scene.
  std::array<engine::Handle<engine::SceneObject>, 7> castles;
  engine::Handle<engine::SceneObject> CastleDestroy;
  engine::Handle<engine::SceneObject> after_death_menu;
  engine::Handle<Time_Handler> time_handler;
  engine::Handle<engine::Text> textCastlHealth;
  engine::Handle<engine::Text> curr_diam_text;
  std::shared_ptr<const engine::AudioClip> Lose_Sound;

  void OnCreated() override;
  void HashState(engine::StateHasher& hasher) const override;
  void OnFirstFrame() override;

  void CastleDmg(int dmg);
  void AddDiamond(int dia);
  void AddPoints(int points);
  void AddMonsters() { ++monsters_slayed; }
  void ChangeDiaText();
  void ChangeCastleHealth(const std::string& str);
  void LoadData();
  void Lose();
  void CastleDestroyed();
  void AddMoney();
  void CheckPoints(engine::PreferenceTransaction& record);

 private:
  engine::Task Recour();
  void ShowCastleHealth(const std::string& text);
};

}  // namespace gatehold
