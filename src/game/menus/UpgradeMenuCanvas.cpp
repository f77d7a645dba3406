/*
 * Shows one hero's upgrade levels, sells the next ones and starts the battle. LoadStrings is the
 * way in: it names the hero's preference keys, then reads the levels, prices and icons through
 * them. Buy pays through Wallet and reloads from the record, so the screen shows what was stored.
 * Until the first load `datas` is empty, which blocks purchases. Continue starts the battle's
 * background load, and LoadCheck enters the scene once it is ready.
 */
#include "game/menus/UpgradeMenuCanvas.h"

#include "game/core/LoadingScreen.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Wallet.h"
#include "game/menus/MenuSound.h"
#include "game/menus/Shop_Canvas.h"
#include "platform/LateFiles.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Task.h"

namespace gatehold {

namespace {

constexpr int kBattleScene = 1;

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// Keeps the object's y, so the marker moves only along its row.
void SetX(engine::SceneObject& object, float x) {
  engine::Vec2 at = object.position();
  object.set_position({x, at.y});
}

}  // namespace

// The row order is shared with level_fields and squares: LoadData pairs the three by index, so a
// row moved in one must move in the others. Critical power comes before critical chance here.
std::array<const std::string*, UpgradeMenuCanvas::kRows> UpgradeMenuCanvas::key_names() const {
  return {&power_str,      &stam_str,        &stam_regen_str, &castle_str,
          &crit_power_str, &crit_chance_str, &weapon_str};
}

std::array<int*, UpgradeMenuCanvas::kRows> UpgradeMenuCanvas::level_fields() {
  return {&power, &stam, &stam_regen, &castle, &crit_power, &crit_chance, &weapon};
}

std::array<const UpgradeMenuCanvas::Squares*, UpgradeMenuCanvas::kRows> UpgradeMenuCanvas::squares()
    const {
  return {&GoldSquaresPower,     &GoldSquaresStamina,    &GoldSquaresStamRegen, &GoldSquaresCastle,
          &GoldSquaresCritPower, &GoldSquaresCritChance, &GoldSquaresWeapon};
}

void UpgradeMenuCanvas::OnCreated() {
  Diamonds = runtime().preferences().GetInt(keys::kDiamonds);
  SetText(your_diamonds, std::to_string(Diamonds));
  // Before a hero is loaded this writes only the price labels; the buttons wait for `datas`.
  LoadPrices();
  // The loading picture is the one that outlives the scenes: when this load of the menu made a
  // copy of it, the copy has removed itself.
  if (!load_screen || load_screen->pending_removal())
    load_screen = LoadingScreen::Picture(runtime());
}

void UpgradeMenuCanvas::OnActivated() {
  engine::log::Info("OnEnable");
}

void UpgradeMenuCanvas::LoadStrings(int hero) {
  // An index out of range keeps the keys of the hero loaded before, while LoadIcons then shows no
  // icon at all.
  if (hero >= 0 && hero < kHeroCount) {
    power_str = StatisticKey(hero, "_power");
    stam_str = StatisticKey(hero, "_stam");
    stam_regen_str = StatisticKey(hero, "_stam_regen");
    castle_str = StatisticKey(hero, "_castle");
    crit_chance_str = StatisticKey(hero, "_crit_chance");
    crit_power_str = StatisticKey(hero, "_crit_power");
    weapon_str = StatisticKey(hero, "_weapon");
  }
  // LoadPrices compares the levels and diamonds that LoadData reads, so the order matters.
  LoadData();
  LoadPrices();
  LoadIcons(hero);
  SaveStrings();
}

void UpgradeMenuCanvas::LoadData() {
  engine::PreferenceStore& record = runtime().preferences();
  std::array<int, kRows> levels{};
  auto names = key_names();
  auto fields = level_fields();
  auto rows = squares();
  for (int row = 0; row < kRows; ++row) {
    // A restored record may hold a level past the tables; it is read as the nearest level.
    *fields[row] = ClampLevel(record.GetInt(*names[row]), *names[row]);
    LoadSquares(*rows[row], *fields[row]);
    levels[row] = *fields[row];
  }
  datas = levels;
  Diamonds = record.GetInt(keys::kDiamonds);
  SetText(your_diamonds, std::to_string(Diamonds));
}

// Lights the first `number` of six squares and puts the marker, entry 6, on the last lit one. For
// 3, squares 0 to 2 are shown, 3 to 5 are hidden, and the marker ends at the x of square 2.
void UpgradeMenuCanvas::LoadSquares(const Squares& squares, int number) {
  engine::SceneObject* marker = squares[6].get();
  // Parked first, so that at level 0, where no square is lit, the marker does not stay where the
  // previous hero left it.
  if (marker) SetX(*marker, kMarkerParkingX);
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject* mark = squares[i].get();
    if (!mark) continue;
    if (i + 1 > number) {
      mark->SetActive(false);
    } else {
      mark->SetActive(true);
      if (marker) SetX(*marker, mark->position().x);
    }
  }
}

void UpgradeMenuCanvas::LoadPrices() {
  for (int row = 0; row < kWeaponRow; ++row)
    SetText(Price_Texts[row], Price_text(*level_fields()[row]));
  SetText(Price_Texts[kWeaponRow], Price_text_weapon(weapon));
  if (!datas) return;
  for (int row = 0; row < kWeaponRow; ++row) {
    engine::Button* button = BuyButtons[row].get();
    if (!button) continue;
    // At level 6 GetPrice gives 0, which any balance of 0 or more covers; the "MAX" test below is
    // what switches the button off.
    button->interactable = Diamonds >= GetPrice((*datas)[row]);
    if (Price_Texts[row] && Price_Texts[row]->text == "MAX") button->interactable = false;
  }
  if (engine::Button* button = BuyButtons[kWeaponRow].get()) {
    button->interactable = Diamonds >= GetPrice_Weapon(weapon);
    // The weapon price is 0 at level 6 too, so the full level needs its own test.
    if (weapon == 6) button->interactable = false;
  }
}

void UpgradeMenuCanvas::LoadIcons(int hero) {
  // Everything is hidden first, so the previous hero's icons do not remain beside the new ones.
  for (auto* list : {&Icons, &Weapon_Icons})
    for (auto& icon : *list) Show(icon, false);
  if (hero < 0 || hero >= kHeroCount) return;
  Show(Weapon_Icons[hero], true);
  Show(Icons[hero], true);
}

// Stores the names of the chosen hero's keys, not the levels: a reader has to look up the name
// first and then the level under it.
void UpgradeMenuCanvas::SaveStrings() {
  engine::PreferenceStore& record = runtime().preferences();
  record.SetString(keys::kCurPower, power_str);
  record.SetString(keys::kCurStamina, stam_str);
  record.SetString(keys::kCurStRegen, stam_regen_str);
  record.SetString(keys::kCurCastle, castle_str);
  record.SetString(keys::kCurCritChance, crit_chance_str);
  record.SetString(keys::kCurCritPower, crit_power_str);
  record.SetString(keys::kCurWeapon, weapon_str);
}

// LoadPrices compares the label with this exact "MAX", so the two texts must change together.
std::string UpgradeMenuCanvas::Price_text(int number) {
  if (number == 6) return "MAX";
  int price = GetPrice(number);
  return price > 0 ? std::to_string(price) : std::string();
}

std::string UpgradeMenuCanvas::Price_text_weapon(int number) {
  if (number == 6) return "MAX";
  int price = GetPrice_Weapon(number);
  return price > 0 ? std::to_string(price) : std::string();
}

// The index is the level already owned: 0 gives the price of the first upgrade, 5 that of the
// last. Outside that range the result is 0, which the label turns into an empty text.
int UpgradeMenuCanvas::GetPrice(int number) {
  return number >= 0 && number <= 5 ? kStatisticPrices[number] : 0;
}

int UpgradeMenuCanvas::GetPrice_Weapon(int number) {
  return number >= 0 && number <= 5 ? kWeaponPrices[number] : 0;
}

void UpgradeMenuCanvas::Buy(int but) {
  // Before the first load no hero's keys are named, and there is nothing to buy.
  if (but < 0 || but >= kRows || !datas) return;
  int level = *level_fields()[but];
  const std::string& key = *key_names()[but];
  int price = but == kWeaponRow ? GetPrice_Weapon(level) : GetPrice(level);
  // The level test is needed besides the price: at level 6 the price is 0 and the balance would
  // pass. At level 5 the purchase still goes through and stores 6.
  if (level > 5 || Diamonds < price) return;
  PlayMenuSound(runtime(), Buy_Button);
  // The level and its price in one transaction; the stored balance decides, should it have
  // changed since the menu showed it.
  std::optional<int> left = Wallet(runtime().preferences()).Pay(price, [&](auto& record) {
    record.SetInt(key, level + 1);
  });
  if (left) Diamonds = *left;
  SetText(your_diamonds, std::to_string(Diamonds));
  // Reads the level and balance back from the record, so a refused payment also leaves the screen
  // matching what is stored.
  LoadData();
  LoadPrices();
}

void UpgradeMenuCanvas::Back() {
  PlayMenuSound(runtime(), Arrow_Button);
  Show(second_menu_canvas, true);
  Show(engine::HandleOf(object()), false);
}

void UpgradeMenuCanvas::Shop() {
  PlayMenuSound(runtime(), Arrow_Button);
  Shop_Canvas::Of(runtime()).back_canvas = 3;
  Show(Shop_Object, true);
  Show(engine::HandleOf(object()), false);
}

void UpgradeMenuCanvas::Continue() {
  if (IsTaskRunning("LoadCheck")) return;  // the battle is entered once
  PlayMenuSound(runtime(), Arrow_Button);
  Show(load_screen, true);
  runtime().preferences().SetInt(keys::kPlayLoadScreen, 1);
  // Must come before LoadCheck starts, because the task takes a missing background load as a
  // reason to stop waiting.
  runtime().LoadSceneInBackground(kBattleScene);
  StartTask("LoadCheck", LoadCheck());
}

engine::Task UpgradeMenuCanvas::LoadCheck() {
  while (true) {
    const engine::SceneLoad* load = runtime().background_load();
    // Waiting also ends when there is no background load or it is for another scene; LoadScene
    // below then still enters the battle.
    if (!load || load->scene != kBattleScene || load->progress >= 1.0f) break;
    // Gives control back until the next frame, so the loading picture can be drawn while the task
    // waits.
    co_await engine::NextFrame{};
  }
  // A web page may still be fetching the battle's pictures: the loading picture stays until
  // they are in.
  while (!engine::LateFilesArrived()) co_await engine::NextFrame{};
  runtime().ReleaseUnreferencedResources();
  runtime().LoadScene(kBattleScene);
}

}  // namespace gatehold
