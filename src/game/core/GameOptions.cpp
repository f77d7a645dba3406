/*
 * Turns the player's choices into stored preferences and pushes them into the running systems. The
 * static readers repair whatever the record holds, so the rest of the class works with valid
 * values. A change handler reads the current setting through its reader, writes the new one, calls
 * Apply where a running system has to follow, and then Show to redraw the panel. Apply and Show
 * read the record afresh instead of keeping copies, so the write must come first. Full screen is
 * the exception: the window's state outranks the record while a graphics system exists.
 */
#include "game/core/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string>

#include "game/audio/MusicManager.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace gatehold {

namespace {

int ReadVolume(engine::PreferenceStore& record, std::string_view key) {
  std::string stored = record.GetString(key);
  if (stored.empty()) return 100;
  int volume = 100;
  // The whole text must be a number. "80" gives 80, but "80x" stops before the end and
  // "99999999999" overflows an int, so both fall back to 100 instead of using a partial result.
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), volume);
  if (error != std::errc() || end != stored.data() + stored.size()) {
    engine::log::Warning("Option {} reads '{}', no volume; playing at 100", key, stored);
    return 100;
  }
  // Text that parses but lies out of range keeps its direction: "-5" becomes 0 and "300" becomes
  // 100.
  if (volume < 0 || volume > 100) {
    engine::log::Warning("Option {} reads {}, outside 0..100; clamped", key, volume);
    volume = std::clamp(volume, 0, 100);
  }
  return volume;
}

void WriteVolume(engine::PreferenceStore& record, std::string_view key, int volume) {
  // Clamping here lets callers add a step without checking the ends: 95 plus 10 is stored as
  // "100", and 5 minus 10 as "0".
  record.SetString(key, std::to_string(std::clamp(volume, 0, 100)));
}

std::string OnOff(bool on) {
  return on ? "On" : "Off";
}

}  // namespace

int GameOptions::MusicVolume(engine::PreferenceStore& record) {
  return ReadVolume(record, option_keys::kMusicVolume);
}

int GameOptions::EffectsVolume(engine::PreferenceStore& record) {
  return ReadVolume(record, option_keys::kEffectsVolume);
}

bool GameOptions::DamageNumbersShown(engine::PreferenceStore& record) {
  // The key stores the hidden state, so a record that reads 0 shows the numbers. The vibration and
  // aim guide keys are inverted in the same way.
  return record.GetInt(option_keys::kHideDamageNumbers) == 0;
}

int GameOptions::InterfaceScale(engine::PreferenceStore& record) {
  int stored = record.GetInt(option_keys::kInterfaceScale);
  if (stored == 0) return 100;
  // Picks the entry with the smallest distance. For 110 the distances are 10, 15 and 40, so 100
  // wins; 113 is 13 from 100 but 12 from 125, so 125 wins. The record itself is not corrected
  // here.
  const int* nearest = std::min_element(
      std::begin(kInterfaceScales), std::end(kInterfaceScales),
      [stored](int a, int b) { return std::abs(a - stored) < std::abs(b - stored); });
  if (*nearest != stored)
    engine::log::Warning("Option {} reads {}; using {}", option_keys::kInterfaceScale, stored,
                         *nearest);
  return *nearest;
}

bool GameOptions::VibrationOn(engine::PreferenceStore& record) {
  return record.GetInt(option_keys::kNoVibration) == 0;
}

bool GameOptions::AimGuideShown(engine::PreferenceStore& record) {
  return record.GetInt(option_keys::kHideAimGuide) == 0;
}

bool GameOptions::BatterySaver(engine::PreferenceStore& record) {
  // Only exactly 30 counts, so 0 or an odd value means the full rate.
  return record.GetInt(option_keys::kFrameRate) == kBatterySaverFrameRate;
}

void GameOptions::OnCreated() {
  Apply();
  Show();
}

void GameOptions::OnFrame() {
  // Show stores the state it drew in shown_fullscreen_, so one switch causes one redraw, not one
  // in each frame. A hidden panel is skipped because Open redraws it anyway.
  if (panel && panel->active() && Fullscreen() != shown_fullscreen_) Show();
}

void GameOptions::Open() {
  PlayButtonSound();
  // The displays are filled before the panel becomes active, so it does not appear with old
  // values.
  Show();
  if (panel) panel->SetActive(true);
}

void GameOptions::Close() {
  PlayButtonSound();
  if (panel) panel->SetActive(false);
}

void GameOptions::ChangeMusicVolume(int delta) {
  engine::PreferenceStore& record = runtime().preferences();
  WriteVolume(record, option_keys::kMusicVolume, MusicVolume(record) + delta);
  Apply();
  Show();
}

void GameOptions::ChangeEffectsVolume(int delta) {
  engine::PreferenceStore& record = runtime().preferences();
  WriteVolume(record, option_keys::kEffectsVolume, EffectsVolume(record) + delta);
  // Apply must run before the button sound below, or the click would still play at the old volume.
  Apply();
  Show();
  PlayButtonSound();  // heard at the new volume
}

void GameOptions::ToggleFullscreen() {
  // The window's own state counts, since F11 switches it too.
  bool wanted = !Fullscreen();
  if (auto* graphics = runtime().FindSystem<engine::Graphics>())
    graphics->window().SetFullscreen(wanted);
  // The record follows the window, so the choice can be read back later, and Fullscreen falls back
  // on it when there is no graphics system.
  runtime().preferences().SetInt(option_keys::kFullscreen, wanted ? 1 : 0);
  PlayButtonSound();
  Show();
}

bool GameOptions::Fullscreen() {
  if (auto* graphics = runtime().FindSystem<engine::Graphics>())
    return graphics->window().fullscreen();
  return runtime().preferences().GetInt(option_keys::kFullscreen) != 0;
}

void GameOptions::ToggleDamageNumbers() {
  engine::PreferenceStore& record = runtime().preferences();
  // Written inverted: numbers shown now means 1, hidden, is stored, and the other way round.
  record.SetInt(option_keys::kHideDamageNumbers, DamageNumbersShown(record) ? 1 : 0);
  PlayButtonSound();
  Apply();
  Show();
}

void GameOptions::NextInterfaceScale() {
  engine::PreferenceStore& record = runtime().preferences();
  // The search cannot miss, since InterfaceScale returns an entry of this same table. That makes
  // `now + 1` at most the end, which wraps to the first entry: 125 leads to 150, and 150 to 100.
  const int* now =
      std::find(std::begin(kInterfaceScales), std::end(kInterfaceScales), InterfaceScale(record));
  const int* next = now + 1 == std::end(kInterfaceScales) ? std::begin(kInterfaceScales) : now + 1;
  record.SetInt(option_keys::kInterfaceScale, *next);
  PlayButtonSound();
  Apply();
  Show();
}

void GameOptions::ToggleVibration() {
  engine::PreferenceStore& record = runtime().preferences();
  bool on = !VibrationOn(record);
  record.SetInt(option_keys::kNoVibration, on ? 0 : 1);
  // The haptics must be enabled before the pulse is asked for, so Apply comes ahead of it here.
  // Switching off gives no pulse.
  Apply();
  if (on) {
    // A taste of it, so the player knows what was switched on.
    if (auto* haptics = runtime().FindSystem<engine::Haptics>()) haptics->Pulse(0.5f, 40);
  }
  PlayButtonSound();
  Show();
}

void GameOptions::ToggleAimGuide() {
  engine::PreferenceStore& record = runtime().preferences();
  record.SetInt(option_keys::kHideAimGuide, AimGuideShown(record) ? 1 : 0);
  PlayButtonSound();
  Show();
}

void GameOptions::ToggleFrameRate() {
  engine::PreferenceStore& record = runtime().preferences();
  // Apply has no part for the frame rate, so this handler only stores the choice and redraws the
  // label.
  record.SetInt(option_keys::kFrameRate,
                BatterySaver(record) ? kFullFrameRate : kBatterySaverFrameRate);
  PlayButtonSound();
  Show();
}

std::string GameOptions::FullscreenLabel() {
  return OnOff(Fullscreen());
}

std::string GameOptions::DamageNumbersLabel() {
  return OnOff(DamageNumbersShown(runtime().preferences()));
}

std::string GameOptions::InterfaceScaleLabel() {
  return std::to_string(InterfaceScale(runtime().preferences())) + " %";
}

std::string GameOptions::VibrationLabel() {
  return OnOff(VibrationOn(runtime().preferences()));
}

std::string GameOptions::AimGuideLabel() {
  return OnOff(AimGuideShown(runtime().preferences()));
}

std::string GameOptions::FrameRateLabel() {
  return std::to_string(BatterySaver(runtime().preferences()) ? kBatterySaverFrameRate
                                                              : kFullFrameRate);
}

// Can be repeated at will, since it sets absolute values from the record. A system that is absent
// is skipped. Percentages become factors: volume 70 is passed as 0.7 and scale 125 as 1.25.
void GameOptions::Apply() {
  engine::PreferenceStore& record = runtime().preferences();
  if (auto* audio = runtime().FindSystem<engine::AudioSystem>()) {
    audio->set_group_volume(engine::AudioGroup::kMusic, MusicVolume(record) / 100.0f);
    audio->set_group_volume(engine::AudioGroup::kEffects, EffectsVolume(record) / 100.0f);
  }
  bool numbers = DamageNumbersShown(record);
  for (auto* pool : runtime().FindObjectsOfType<Dmg_Text_PoolManager>(true)) pool->shown = numbers;
  if (auto* interface = runtime().FindSystem<engine::UiSystem>())
    interface->set_interface_scale(static_cast<float>(InterfaceScale(record)) / 100.0f,
                                   smallest_canvas_side);
  if (auto* haptics = runtime().FindSystem<engine::Haptics>())
    haptics->set_enabled(VibrationOn(record));
}

void GameOptions::Show() {
  engine::PreferenceStore& record = runtime().preferences();
  int music = MusicVolume(record);
  int effects = EffectsVolume(record);
  if (music_value) music_value->text = std::to_string(music);
  if (effects_value) effects_value->text = std::to_string(effects);
  if (music_bar) music_bar->set_value(static_cast<float>(music));
  if (effects_bar) effects_bar->set_value(static_cast<float>(effects));
  shown_fullscreen_ = Fullscreen();
  // Each label function receives this object, so the button text is worked out from the current
  // setting at every redraw.
  for (Choice& choice : choices)
    if (choice.button && choice.label) choice.button->label = choice.label(*this);
}

void GameOptions::PlayButtonSound() {
  if (MusicManager* music = MusicManager::Of(runtime()).instance.get())
    music->PlayMusic(button_sound);
}

}  // namespace gatehold
