#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioClip.h"

namespace engine {
class Button;
class PreferenceStore;
class Slider;
class Text;
}  // namespace engine

namespace gatehold {

// The player's options, kept in the player record under keys of our own beside the game's:
// the music's and the effects' volumes (0..100), full screen, whether hits show their damage
// numbers, the interface's scale, vibration, the aim guide and the frame rate. The sound switch of
// the menu keeps working beside them: with sound off nothing plays, whatever the volumes.
namespace option_keys {
inline constexpr std::string_view kMusicVolume = "Options_MusicVolume";      // "0".."100"
inline constexpr std::string_view kEffectsVolume = "Options_EffectsVolume";  // "0".."100"
// 1: full screen; the program opens its window so (the window's F11 switches it as well).
inline constexpr std::string_view kFullscreen = "Options_Fullscreen";
inline constexpr std::string_view kHideDamageNumbers = "Options_HideDamageNumbers";  // 1: hidden
inline constexpr std::string_view kInterfaceScale = "Options_InterfaceScale";  // 100, 125 or 150
inline constexpr std::string_view kNoVibration = "Options_NoVibration";        // 1: off
inline constexpr std::string_view kHideAimGuide = "Options_HideAimGuide";      // 1: hidden
// The frame rate: 30 saves the battery; anything else is the display's rate (60 on most).
inline constexpr std::string_view kFrameRate = "Options_FrameRate";
// The game-services server the player chose ("https://..."); empty: this device's folder.
inline constexpr std::string_view kGameServer = "Options_GameServer";
}  // namespace option_keys

// The options panel, reached from the pause menu and the main menu, and what applies the
// options: it sits on an object that is active in the scene, so the options apply as the scene
// starts, while its panel is shown only when opened.
class GameOptions : public engine::Component {
 public:
  static constexpr int kVolumeStep = 10;
  static constexpr int kInterfaceScales[] = {100, 125, 150};  // percent
  static constexpr int kBatterySaverFrameRate = 30;
  static constexpr int kFullFrameRate = 60;

  // A button that shows an option's setting and changes it when pressed.
  struct Choice {
    engine::Handle<engine::Button> button;
    std::function<std::string(GameOptions&)> label;
  };

  // Settings: the panel and its displays.
  engine::Handle<engine::SceneObject> panel;
  engine::Handle<engine::Text> music_value;
  engine::Handle<engine::Text> effects_value;
  engine::Handle<engine::Slider> music_bar;
  engine::Handle<engine::Slider> effects_bar;
  std::vector<Choice> choices;
  std::shared_ptr<const engine::AudioClip> button_sound;
  // The least shorter side, in reference pixels, that the screens are laid out for: the
  // interface scale never shrinks a canvas below it.
  float smallest_canvas_side = 0.0f;

  void OnCreated() override;
  // Keeps the labels true to what changed behind the panel's back (F11 switches full screen).
  void OnFrame() override;

  void Open();
  void Close();
  void ChangeMusicVolume(int delta);
  void ChangeEffectsVolume(int delta);
  void ToggleFullscreen();
  void ToggleDamageNumbers();
  // 100 %, 125 %, 150 % and round again.
  void NextInterfaceScale();
  void ToggleVibration();
  void ToggleAimGuide();
  void ToggleFrameRate();

  // What the choices' buttons show.
  std::string FullscreenLabel();
  std::string DamageNumbersLabel();
  std::string InterfaceScaleLabel();
  std::string VibrationLabel();
  std::string AimGuideLabel();
  std::string FrameRateLabel();

  // The options as the record holds them; a missing volume is 100, a damaged one is clamped; a
  // missing interface scale is 100, a damaged one the nearest of the three.
  static int MusicVolume(engine::PreferenceStore& record);
  static int EffectsVolume(engine::PreferenceStore& record);
  static bool DamageNumbersShown(engine::PreferenceStore& record);
  static int InterfaceScale(engine::PreferenceStore& record);
  static bool VibrationOn(engine::PreferenceStore& record);
  // On unless the player switched it off.
  static bool AimGuideShown(engine::PreferenceStore& record);
  // Whether the player chose 30 frames a second over 60.
  static bool BatterySaver(engine::PreferenceStore& record);

 private:
  void Apply();
  void Show();
  bool Fullscreen();
  void PlayButtonSound();

  bool shown_fullscreen_ = false;
};

}  // namespace gatehold
