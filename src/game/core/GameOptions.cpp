#include "game/core/GameOptions.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game/audio/MusicManager.h"
#include "game/enemies/Dmg_Text_PoolManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gatehold {

namespace {

int ReadVolume(engine::PreferenceStore& record, std::string_view key) {
  std::string stored = record.GetString(key);
  if (stored.empty()) return 100;
  int volume = 100;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), volume);
  if (error != std::errc() || end != stored.data() + stored.size()) {
    engine::log::Warning("Option {} reads '{}', no volume; playing at 100", key, stored);
    return 100;
  }
  if (volume < 0 || volume > 100) {
    engine::log::Warning("Option {} reads {}, outside 0..100; clamped", key, volume);
    volume = std::clamp(volume, 0, 100);
  }
  return volume;
}

void WriteVolume(engine::PreferenceStore& record, std::string_view key, int volume) {
  record.SetString(key, std::to_string(std::clamp(volume, 0, 100)));
}

const char* OnOff(bool on) {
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
  return record.GetInt(option_keys::kHideDamageNumbers) == 0;
}

bool GameOptions::BatterySaver(engine::PreferenceStore& record) {
  return record.GetInt(option_keys::kFrameRate) == kBatterySaverFrameRate;
}

bool GameOptions::AimGuideShown(engine::PreferenceStore& record) {
  return record.GetInt(option_keys::kHideAimGuide) == 0;
}

void GameOptions::OnCreated() {
  Apply();
  Show();
}

void GameOptions::Open() {
  PlayButtonSound();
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
  Apply();
  Show();
  PlayButtonSound();  // heard at the new volume
}

void GameOptions::ToggleFullscreen() {
  // The window's own state counts, since F11 switches it too.
  bool wanted = !Fullscreen();
  if (auto* graphics = runtime().FindSystem<engine::Graphics>())
    graphics->window().SetFullscreen(wanted);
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
  record.SetInt(option_keys::kHideDamageNumbers, DamageNumbersShown(record) ? 1 : 0);
  PlayButtonSound();
  Apply();
  Show();
}

void GameOptions::ToggleFrameRate() {
  engine::PreferenceStore& record = runtime().preferences();
  record.SetInt(option_keys::kFrameRate,
                BatterySaver(record) ? kFullFrameRate : kBatterySaverFrameRate);
  PlayButtonSound();
  Show();
}

void GameOptions::ToggleAimGuide() {
  engine::PreferenceStore& record = runtime().preferences();
  record.SetInt(option_keys::kHideAimGuide, AimGuideShown(record) ? 1 : 0);
  PlayButtonSound();
  Show();
}

void GameOptions::Apply() {
  engine::PreferenceStore& record = runtime().preferences();
  if (auto* audio = runtime().FindSystem<engine::AudioSystem>()) {
    audio->set_group_volume(engine::AudioGroup::kMusic, MusicVolume(record) / 100.0f);
    audio->set_group_volume(engine::AudioGroup::kEffects, EffectsVolume(record) / 100.0f);
  }
  bool numbers = DamageNumbersShown(record);
  for (auto* pool : runtime().FindObjectsOfType<Dmg_Text_PoolManager>(true)) pool->shown = numbers;
}

void GameOptions::Show() {
  engine::PreferenceStore& record = runtime().preferences();
  int music = MusicVolume(record);
  int effects = EffectsVolume(record);
  if (music_value) music_value->text = std::to_string(music);
  if (effects_value) effects_value->text = std::to_string(effects);
  if (music_bar) music_bar->set_value(static_cast<float>(music));
  if (effects_bar) effects_bar->set_value(static_cast<float>(effects));
  if (fullscreen_button) fullscreen_button->label = OnOff(Fullscreen());
  if (numbers_button) numbers_button->label = OnOff(DamageNumbersShown(record));
  if (frame_rate_button)
    frame_rate_button->label =
        std::to_string(BatterySaver(record) ? kBatterySaverFrameRate : kFullFrameRate);
  if (aim_guide_button) aim_guide_button->label = OnOff(AimGuideShown(record));
}

void GameOptions::PlayButtonSound() {
  if (MusicManager::instance) MusicManager::instance->PlayMusic(button_sound);
}

}  // namespace gatehold
