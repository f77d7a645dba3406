/*
 * Plays the menus by injecting touches on buttons: it picks a hero, buys upgrades, tries one video
 * for diamonds, starts the battle and leaves the results screen. PollInput drives it all and makes
 * at most one tap at a time, looking at the scene afresh before each step. A row of data is begun
 * with each menu visit, filled while buying and moved to runs_ when the results appear. The target
 * hero and the shop stage hold for one visit and are reset by StartVisit.
 */
#include "app/MenuBot.h"

#include <array>
#include <limits>
#include <string>

#include "game/core/Data.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Time_Handler.h"
#include "game/menus/SecondMenuCanvas.h"
#include "game/menus/UnlockHero.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "platform/Runtime.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace gatehold::app {

namespace {

constexpr long long kFinger = 11;
constexpr int kSettleFrames = 3;  // between taps, as a player's would be
constexpr std::array<const char*, 6> kHeroArt = {"olaf",    "odi",     "fiona",
                                                 "morgana", "maximus", "boom_boom"};
// The order must match the level arrays, as one index picks both the name and the level; "Row_"
// plus the name is the scene object.
constexpr std::array<const char*, 7> kRowNames = {
    "Power", "Stamina", "Regeneration", "Castle", "Crit power", "Crit chance", "Weapon"};

int PriceOf(int row, int level) {
  return row == UpgradeMenuCanvas::kWeaponRow ? UpgradeMenuCanvas::GetPrice_Weapon(level)
                                              : UpgradeMenuCanvas::GetPrice(level);
}

}  // namespace

engine::Input* MenuBot::input() const {
  return runtime_.FindSystem<engine::Input>();
}

// Injects only the press; the next PollInput sends the release at the same point. True means that
// a press was made, not that the button has acted yet.
bool MenuBot::Tap(engine::Button* button) {
  engine::Input* in = input();
  if (!in || !button || !button->active() || !button->interactable) return false;
  // The button's rectangle is read next, so the layout has to be current for this screen size.
  if (auto* ui = runtime_.FindSystem<engine::UiSystem>()) ui->UpdateLayout(in->screen_size());
  finger_ = button->screen_rect().center();
  in->InjectTouch(kFinger, engine::TouchPhase::kBegan, *finger_);
  return true;
}

bool MenuBot::Tap(const char* name) {
  engine::SceneObject* object = runtime_.Find(name);
  return Tap(object ? object->GetComponent<engine::Button>() : nullptr);
}

bool MenuBot::Tap(const char* parent, const char* name) {
  engine::SceneObject* holder = runtime_.Find(parent);
  engine::SceneObject* child = holder ? holder->FindChild(name) : nullptr;
  return Tap(child && child->active() ? child->GetComponent<engine::Button>() : nullptr);
}

// A tap pressed in one poll is released in the next, then three polls pass idle, so the next step
// comes in the fifth poll after the press.
void MenuBot::PollInput() {
  if (finger_) {
    if (engine::Input* in = input()) in->InjectTouch(kFinger, engine::TouchPhase::kEnded, *finger_);
    finger_.reset();
    wait_ = kSettleFrames;
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  // A video plays to its end.
  if (auto* ads = runtime_.FindSystem<engine::LocalAdvertising>(); ads && ads->IsShowing()) return;
  if (runtime_.current_scene() == 1) {
    AtResults();
  } else if (runtime_.current_scene() == 0) {
    InMenu();
  }
}

void MenuBot::AtResults() {
  // Makes the next menu poll start a new visit, with a fresh hero choice and row.
  in_visit_ = false;
  if (!results_.Active(runtime_)) {
    recorded_ = false;
    results_frames_ = 0;
    return;
  }
  // Guards against adding the same battle again on later polls; it is cleared once the results are
  // no longer showing.
  if (!recorded_) {
    recorded_ = true;
    nlohmann::json row = row_.is_object() ? row_ : nlohmann::json::object();
    if (Data* data = Data::Of(runtime_).instance.get()) {
      row["time"] = data->time_handler ? data->time_handler->time : 0;
      row["points"] = data->points_collected;
    }
    row["diamonds_after"] = runtime_.preferences().GetInt(keys::kDiamonds);
    runs_.push_back(std::move(row));
    // Emptied so that a battle started without a menu visit does not repeat the last visit's
    // purchases.
    row_ = nlohmann::json();
  }
  // The counter is not reset by the tap, so the bot keeps trying until the results are gone. The
  // plain name is tried only when the named parent gave no tap.
  if (++results_frames_ > kResultsFrames) Tap("AfterDeathMenu", "Menu") || Tap("Menu");
}

void MenuBot::StartVisit() {
  in_visit_ = true;
  // A negative hero means not chosen yet. The shop stage goes from 0 (not opened) to 1 (opening
  // asked for) to 2 (video tried).
  target_hero_ = -1;
  shop_stage_ = 0;
  row_ = {{"diamonds_before", runtime_.preferences().GetInt(keys::kDiamonds)},
          {"bought", nlohmann::json::array()}};
}

void MenuBot::InMenu() {
  if (!in_visit_) StartVisit();
  if (runtime_.Find("LoadPicture")) return;
  if (runtime_.Find("FirstMenuCanvas")) {
    Tap("FirstMenuCanvas", "Play");
  } else if (runtime_.Find("SecondMenuCanvas")) {
    InCarousel();
  } else if (runtime_.Find("UpgradeMenuCanvas")) {
    InUpgradeMenu();
  } else if (runtime_.Find("Shop_Canvas")) {
    InDiamondScreen();
  }
}

// A locked hero comes first whenever the balance covers the unlock price, in index order.
int MenuBot::ChooseHero() const {
  engine::PreferenceStore& record = runtime_.preferences();
  int balance = record.GetInt(keys::kDiamonds);
  if (balance >= UnlockHero::kPrice) {
    for (int hero = 1; hero < kHeroCount; ++hero)
      if (!IsHeroUnlocked(record, hero)) return hero;
  }
  // Among the unlocked heroes, the one whose balance buys the most levels, cheapest first; on
  // a tie the one grown furthest already.
  int best = 0;
  // Below any real score, so the first unlocked hero is taken even if nothing can be bought.
  std::pair<int, int> best_score{-1, -1};
  for (int hero = 0; hero < kHeroCount; ++hero) {
    if (!IsHeroUnlocked(record, hero)) continue;
    std::array<int, 7> levels{};
    int total = 0;
    for (int row = 0; row < 7; ++row) {
      levels[row] = ClampLevel(record.GetInt(StatisticKey(hero, kStatisticSuffixes[row])), "bot");
      total += levels[row];
    }
    int left = balance;
    int bought = 0;
    // Simulates the purchases on local copies, leaving the record untouched. With a balance of 100
    // and cheapest prices of 30, 40 and then 50, two levels are bought and the loop stops with 30
    // left.
    while (true) {
      int cheapest_row = -1;
      int cheapest = std::numeric_limits<int>::max();
      for (int row = 0; row < 7; ++row) {
        if (levels[row] >= kMaxLevel) continue;
        int price = PriceOf(row, levels[row]);
        if (price < cheapest) cheapest = price, cheapest_row = row;
      }
      if (cheapest_row < 0 || cheapest > left) break;
      left -= cheapest;
      ++levels[cheapest_row];
      ++bought;
    }
    std::pair<int, int> score{bought, total};
    // Pairs compare by levels bought first and total levels second: {3, 10} beats {2, 20}, and {3,
    // 12} beats {3, 10}. On a full tie the lower index stays.
    if (score > best_score) best_score = score, best = hero;
  }
  return best;
}

void MenuBot::InCarousel() {
  auto* carousel = runtime_.FindObjectOfType<SecondMenuCanvas>();
  if (!carousel) return;
  if (target_hero_ < 0) target_hero_ = ChooseHero();
  // Each call makes one tap and returns; the following steps run once the carousel shows the
  // target.
  if (carousel->current() != target_hero_) {
    std::string icon = std::string("ShadowIcon_") + kHeroArt[target_hero_];
    Tap(icon.c_str());
    return;
  }
  if (runtime_.Find("UnlockQuestion")) {  // the unlock asks first
    Tap("UnlockQuestion", "Yes");
    return;
  }
  if (runtime_.Find("Closed")) {
    if (!Tap("Closed", "Unlock")) target_hero_ = 0;  // cannot pay after all: Olaf fights
    return;
  }
  Tap("Choose");
}

void MenuBot::InUpgradeMenu() {
  auto* upgrade = runtime_.FindObjectOfType<UpgradeMenuCanvas>();
  if (!upgrade) return;
  if (target_hero_ < 0) target_hero_ = ChooseHero();
  // Upgrades are bought for the hero in the record, so if that is not the target the bot goes back
  // to the carousel.
  if (runtime_.preferences().GetInt(keys::kHeroChoosen) != target_hero_) {
    Tap("UpgradeMenuCanvas", "Back");
    return;
  }
  // The cheapest level that the balance buys.
  std::optional<std::array<int, 7>> levels = upgrade->levels();
  int best_row = -1;
  int best_price = std::numeric_limits<int>::max();
  // Without levels the loop does not run and best_row stays -1, so the levels are dereferenced
  // below only when they exist.
  for (int row = 0; levels && row < 7; ++row) {
    std::string name = std::string("Row_") + kRowNames[row];
    engine::SceneObject* line = runtime_.Find(name);
    engine::SceneObject* buy = line ? line->FindChild("Buy") : nullptr;
    auto* button = buy ? buy->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->interactable) continue;
    int price = PriceOf(row, (*levels)[row]);
    if (price < best_price) best_price = price, best_row = row;
  }
  if (best_row >= 0) {
    std::string name = std::string("Row_") + kRowNames[best_row];
    if (Tap(name.c_str(), "Buy")) {
      // Notes the level reached, not the one left: buying from Power level 4 adds "Power 5".
      row_["bought"].push_back(std::string(kRowNames[best_row]) + " " +
                               std::to_string((*levels)[best_row] + 1));
    }
    return;
  }
  // Reached only when no row can be bought. The stage is set before the tap, so the shop is tried
  // once per visit, and diamonds gained there are spent by the loop above on return.
  if (shop_stage_ == 0) {
    shop_stage_ = 1;
    Tap("UpgradeMenuCanvas", "Shop") || Tap("Shop");
    return;
  }
  // Written just before leaving, when the levels are final; a repeated Continue writes the same
  // keys again.
  row_["hero"] = std::string(kHeroNames[target_hero_]);
  row_["levels"] = levels ? nlohmann::json(*levels) : nlohmann::json::array();
  Tap("Continue");
}

void MenuBot::InDiamondScreen() {
  // The first pass tries the video and, if the tap is made, waits; a later pass goes back. When
  // the video cannot be tapped, the same call goes straight back.
  if (shop_stage_ == 1) {
    shop_stage_ = 2;
    if (Tap("Watch")) {
      wait_ = 10;  // the video opens
      return;
    }
  }
  Tap("Shop_Canvas", "Back");
}

}  // namespace gatehold::app
