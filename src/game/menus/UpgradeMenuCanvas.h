#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace gatehold {

// The upgrade menu: the loaded hero's seven statistics as rows of level squares, each with the
// price of its next level and a buy button, and the way into battle (Continue).
class UpgradeMenuCanvas : public engine::Component {
 public:
  static constexpr int kRows = 7;
  static constexpr int kWeaponRow = 6;
  // The price of going from a level to the next, by current level.
  static constexpr std::array<int, 6> kStatisticPrices = {100, 500, 1000, 2000, 5000, 10000};
  static constexpr std::array<int, 6> kWeaponPrices = {1000, 2500, 5000, 10000, 25000, 50000};
  // Where the marker waits at level 0, far off to the left of every row.
  static constexpr float kMarkerParkingX = -100.0f;

  // Six level marks (elements 0..5) and the marker (element 6).
  using Squares = std::array<engine::Handle<engine::SceneObject>, 7>;

  engine::Handle<engine::SceneObject> second_menu_canvas;
  engine::Handle<engine::SceneObject> Shop_Object;
  engine::Handle<engine::Text> your_diamonds;
  std::shared_ptr<const engine::AudioClip> Buy_Button;
  std::shared_ptr<const engine::AudioClip> Arrow_Button;
  engine::Handle<engine::SceneObject> load_screen;
  std::array<engine::Handle<engine::Text>, kRows> Price_Texts;
  std::array<engine::Handle<engine::Button>, kRows> BuyButtons;
  std::array<engine::Handle<engine::SceneObject>, 6> Icons;
  std::array<engine::Handle<engine::SceneObject>, 6> Weapon_Icons;
  Squares GoldSquaresPower, GoldSquaresStamina, GoldSquaresStamRegen, GoldSquaresCastle,
      GoldSquaresCritPower, GoldSquaresCritChance, GoldSquaresWeapon;

  void OnCreated() override;
  void OnActivated() override;

  void LoadStrings(int hero);
  void LoadData();
  void LoadPrices();
  void LoadIcons(int hero);
  void SaveStrings();
  void LoadSquares(const Squares& squares, int number);
  static std::string Price_text(int number);
  static std::string Price_text_weapon(int number);
  static int GetPrice(int number);
  static int GetPrice_Weapon(int number);
  void Buy(int but);
  void Back();
  void Shop();
  void Continue();

  // What the screen holds, for the bot and the tests.
  int balance() const { return Diamonds; }
  std::optional<std::array<int, kRows>> levels() const { return datas; }
  // The statistic-level key of row `row` of the loaded hero.
  const std::string& KeyOfRow(int row) const { return *key_names()[row]; }

 private:
  engine::Task LoadCheck();
  std::array<const std::string*, kRows> key_names() const;
  std::array<int*, kRows> level_fields();
  std::array<const Squares*, kRows> squares() const;

  int Diamonds = 0;
  std::string power_str, stam_str, stam_regen_str, castle_str, crit_chance_str, crit_power_str,
      weapon_str;
  int power = 0, stam = 0, stam_regen = 0, castle = 0, crit_chance = 0, crit_power = 0, weapon = 0;
  std::optional<std::array<int, kRows>> datas;
};

}  // namespace gatehold
