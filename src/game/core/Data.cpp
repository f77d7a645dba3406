/*
 * Runs one battle's bookkeeping, from loading the statistics to banking the earnings. OnCreated
 * resets the counters and loads the level values, and OnFirstFrame fills the castle's health from
 * them. Blows go through CastleDmg to Lose, which starts the destruction object; CastleDestroyer
 * later calls CastleDestroyed, which settles the totals, banks them and fills the journal. Health
 * and hero damage live in the values shared per runtime, while the counters belong to this
 * component.
 */
#include "game/core/Data.h"
#include "game/core/Vibration.h"

#include "game/audio/MusicManager.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RunJournal.h"
#include "game/core/Time_Handler.h"
#include "game/core/Wallet.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Saturating.h"
#include "platform/StateHash.h"
#include "platform/Task.h"

namespace gatehold {

namespace {
int Saturated(int value, int factor, std::string_view what) {
  bool saturated = false;
  int product = engine::SaturatingMultiply(value, factor, saturated);
  if (saturated) engine::log::Warning("{} stops at {} instead of overflowing", what, product);
  return product;
}
}  // namespace

void Data::OnCreated() {
  death = false;
  engine::Handle<Data>& instance = Of(runtime()).instance;
  // The first Data becomes the shared instance; one created while that handle still holds removes
  // its own object.
  if (!instance) {
    instance = engine::HandleOf(*this);
  } else if (instance.get() != this) {
    runtime().Remove(object());
  }
  diamonds_collected = 0;
  points_collected = 0;
  monsters_slayed = 0;
  boss_slayed = 0;
  LoadData();
  StartTask("Recour", Recour());
}

// Covers the shared health and damage, the counters and the death flag; the display strings and
// the other level statistics are left out.
void Data::HashState(engine::StateHasher& hasher) const {
  const ClassValues& shared = Of(runtime());
  for (int value : {shared.CastleHealth, shared.heroDmg, diamonds_collected, points_collected,
                    monsters_slayed, boss_slayed})
    hasher.Add(value);
  hasher.Add(death);
}

void Data::OnFirstFrame() {
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->AssignBackground();
  int& health = Of(runtime()).CastleHealth;
  // Relies on LoadData having set max_health in OnCreated. The same castle level picks the health
  // and the picture: level 2 gives 400 and castles[2].
  health = max_health;
  int castle = CurrentLevel(runtime().preferences(), keys::kCurCastle);
  if (castles[castle]) castles[castle]->SetActive(true);
  ShowCastleHealth(std::to_string(health));
  if (curr_diam_text) curr_diam_text->text = "0";
}

// Levels index the seven-entry tables directly, so each must be 0..6, and the hero index must be
// 0..5. Hero 1 with weapon level 3 deals 25 + 7 × 3 = 46.
void Data::LoadData() {
  engine::PreferenceStore& record = runtime().preferences();
  max_health = castle_max_healt_array[CurrentLevel(record, keys::kCurCastle)];
  max_stamina = stamina_max_array1[CurrentLevel(record, keys::kCurStamina)];
  st_regen = stam_regen_array2[CurrentLevel(record, keys::kCurStRegen)];
  crit_chance = crit_chance_array1[CurrentLevel(record, keys::kCurCritChance)];
  crit_power = crit_power_array1[CurrentLevel(record, keys::kCurCritPower)];
  weapon = CurrentLevel(record, keys::kCurWeapon);
  int hero = ChosenHero(record);
  Of(runtime()).heroDmg = kHeroDamageBase[hero] + kHeroDamageStep[hero] * weapon;
}

void Data::CastleDmg(int dmg) {
  int& health = Of(runtime()).CastleHealth;
  health -= dmg;
  Vibrate(runtime(), Vibration::kCastleBlow);
  if (health <= 0) Lose();
  // Lose has already written "0", so this test keeps a negative number off the label: a blow of 30
  // on 20 health leaves -10 in CastleHealth until CastleDestroyed sets it to 0.
  if (!death) ShowCastleHealth(std::to_string(health));
}

void Data::AddDiamond(int dia) {
  diamonds_collected += dia;
  ChangeDiaText();
}

void Data::AddPoints(int points) {
  points_collected += points;
}

void Data::ChangeDiaText() {
  if (curr_diam_text) curr_diam_text->text = std::to_string(diamonds_collected);
}

void Data::ChangeCastleHealth(const std::string& str) {
  ShowCastleHealth(str);
}

void Data::ShowCastleHealth(const std::string& text) {
  if (textCastlHealth) textCastlHealth->text = text;
}

void Data::Lose() {
  // Tested before the flag is set, so the defeat is noted once however often Lose is called.
  if (!death) RunJournal::Note(runtime(), "defeat");
  death = true;
  ShowCastleHealth("0");
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) {
    if (music->Background) music->Background->Stop();
    music->Stop_Exhaust();
    music->PlayMusic(Lose_Sound);
    music->lose = true;
  }
  if (CastleDestroy) CastleDestroy->SetActive(true);
}

// The order matters: diamonds are doubled before AddMoney banks them, so 40 collected become 80
// banked, and the journal is written after it because CheckPoints changes the points. A second
// call would double and bank again, so this must run once per battle.
void Data::CastleDestroyed() {
  runtime().clock().set_time_scale(0.0f);
  Of(runtime()).CastleHealth = 0;
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get()) music->lose = false;
  diamonds_collected = Saturated(diamonds_collected, 2, "diamonds_collected");
  if (after_death_menu) after_death_menu->SetActive(true);
  AddMoney();
  if (RunJournal* journal = runtime().FindSystem<RunJournal>()) {
    journal->SetRunValues({{"diamonds_collected", diamonds_collected},
                           {"points_collected", points_collected},
                           {"monsters_slayed", monsters_slayed},
                           {"boss_slayed", boss_slayed},
                           {"CastleHealth", Of(runtime()).CastleHealth},
                           {"time", time_handler ? time_handler->time : 0}});
  }
}

void Data::AddMoney() {
  // The bank and the best score are one transaction on what is stored: a kill keeps both or
  // neither, and nothing banked meanwhile by another instance is lost.
  int balance = Wallet(runtime().preferences()).Earn(diamonds_collected, [this](auto& record) {
    CheckPoints(record);
  });
  engine::log::Info("Banked {} diamonds of the run: {} in the record", diamonds_collected, balance);
}

void Data::CheckPoints(engine::PreferenceTransaction& record) {
  int minutes = time_handler ? time_handler->ReturnMinutes() : 0;
  // The score is multiplied in place by the minutes plus one: 500 points after 3 minutes become
  // 2000.
  points_collected = Saturated(points_collected, minutes + 1, "points_collected");
  int best = record.RaiseInt(keys::kMaxPoints, points_collected);
  // `best` is taken as the record before this run, so a tie is not a new one. A score of 2000
  // against 1500 shows "NEW RECORD" and 2000; against 2500 it shows 2000 and 2500.
  if (best < points_collected) {
    curr_points_str = "NEW RECORD";
    max_points_str = std::to_string(points_collected);
  } else {
    curr_points_str = std::to_string(points_collected);
    max_points_str = std::to_string(best);
  }
}

// Waits before each release, so the first comes five seconds after creation; the loop has no end
// of its own.
engine::Task Data::Recour() {
  while (true) {
    co_await engine::WaitSeconds{5.0f};
    runtime().ReleaseUnreferencedResources();
  }
}

}  // namespace gatehold
