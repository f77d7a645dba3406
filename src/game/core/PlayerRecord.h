#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace gatehold {

// The keys of the player record in the preference store, and the reads that several parts of
// the game make the same way. There is no record object: each reader reads what it needs.
namespace keys {
inline constexpr std::string_view kDiamonds = "Diamonds";
inline constexpr std::string_view kHeroChoosen = "HeroChoosen";
inline constexpr std::string_view kMaxPoints = "Max_Points";
inline constexpr std::string_view kSoundState = "Sound_State";
inline constexpr std::string_view kPlayOnResume = "PlayOnResume";
inline constexpr std::string_view kPlayLoadScreen = "PlayLoadScreen";
inline constexpr std::string_view kTutorial = "Tutorial";

// Current-statistic keys: each holds the name of the chosen hero's statistic-level key.
inline constexpr std::string_view kCurPower = "cur_power";
inline constexpr std::string_view kCurStamina = "cur_stamina";
inline constexpr std::string_view kCurStRegen = "cur_st_regen";
inline constexpr std::string_view kCurCastle = "cur_castle";
inline constexpr std::string_view kCurCritChance = "cur_crit_chance";
inline constexpr std::string_view kCurCritPower = "cur_crit_power";
inline constexpr std::string_view kCurWeapon = "cur_weapon";
}  // namespace keys

inline constexpr int kHeroCount = 6;
inline constexpr int kLevelCount = 7;  // statistic levels 0..6
inline constexpr int kMaxLevel = kLevelCount - 1;

// Hero index 0..5: Olaf, Odi, Fiona, Morgana, Maximus, BOOM-BOOM.
inline constexpr std::array<std::string_view, kHeroCount> kHeroNames = {
    "Olaf", "Odi", "Fiona", "Morgana", "Maximus", "BOOM-BOOM"};
inline constexpr std::array<std::string_view, kHeroCount> kHeroPrefixes = {
    "olaf", "odi", "fiona", "morgana", "maximus", "boom-boom"};
// The statistic suffixes, in the order of the upgrade menu's rows.
inline constexpr std::array<std::string_view, 7> kStatisticSuffixes = {
    "_power", "_stam", "_stam_regen", "_castle", "_crit_chance", "_crit_power", "_weapon"};

// The unlock key of a hero; Olaf (0) has none and is always available.
std::string_view UnlockKey(int hero);
bool IsHeroUnlocked(engine::PreferenceStore& store, int hero);
// The hero's statistic-level key, such as "olaf_power".
std::string StatisticKey(int hero, std::string_view suffix);

// The level of a statistic in battle: the integer read of the key named by the current-
// statistic key. A level outside 0..6 (only a damaged or foreign restored record holds one) is
// clamped into the tables' range, with a warning.
int CurrentLevel(engine::PreferenceStore& store, std::string_view current_statistic_key);
int ClampLevel(int level, std::string_view what);

// The hero in "HeroChoosen"; a value outside 0..5 (only a damaged or edited record holds one)
// plays hero 0, Olaf, and says so in the log unless `quiet`.
int ChosenHero(engine::PreferenceStore& store, bool quiet = false);

// Sound is on when "Sound_State" reads "ON"; an empty value counts as off.
bool SoundOn(engine::PreferenceStore& store);

}  // namespace gatehold
