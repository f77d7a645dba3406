#include "content/OptionsPanel.h"

#include <functional>

#include "content/Ui.h"
#include "content/sounds/SoundBank.h"
#include "game/core/GameOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

namespace gatehold::content {

namespace {

constexpr engine::Vec2 kBoard{700.0f, 640.0f};
constexpr float kLabelX = -300.0f;  // the left edge of a row's name, from the board's centre
constexpr float kVolumeNameWidth = 170.0f;  // up to the volume's "-"
constexpr float kSwitchNameWidth = 350.0f;  // up to the switch's button

void OnClick(engine::Button& button, engine::Handle<GameOptions> options,
             std::function<void(GameOptions&)> act) {
  button.AddClickHandler([options, act] {
    if (options) act(*options.get());
  });
}

void RowName(engine::Runtime& runtime, engine::SceneObject& board, const char* name, float y,
             const char* caption, float width) {
  ui::Label(runtime, board, name, {0.5f, 0.5f}, {kLabelX + 0.5f * width, y}, {width, 56}, caption,
            30.0f, ui::kInk, engine::TextAlign::kLeft);
}

engine::Slider& VolumeBar(engine::Runtime& runtime, engine::SceneObject& board, const char* name,
                          float y) {
  engine::SceneObject& bar = ui::Place(runtime, board, name, {0.5f, 0.5f}, {50, y}, {200, 32});
  bar.AddComponent<engine::Image>("ui/stamina_bar_back.svg").raycast_target = false;
  auto& slider = bar.AddComponent<engine::Slider>();
  engine::SceneObject& fill = runtime.CreateObject(engine::Slider::kFillName, &bar);
  fill.AddComponent<engine::RectTransform>().Stretch(4.0f);
  fill.AddComponent<engine::Image>("ui/stamina_bar_fill.svg", engine::Color{0.95f, 0.76f, 0.19f, 1})
      .raycast_target = false;
  slider.set_max_value(100.0f);
  slider.set_value(100.0f);
  return slider;
}

engine::Button& SmallButton(engine::Runtime& runtime, engine::SceneObject& board, const char* name,
                            engine::Vec2 at, const char* caption) {
  engine::Button& button =
      ui::ButtonWith(runtime, board, name, {0.5f, 0.5f}, at, {64, 64}, "ui/button.svg", caption);
  button.font_size = 38.0f;
  return button;
}

}  // namespace

GameOptions& BuildOptionsPanel(engine::Runtime& runtime, int sort_order) {
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "OptionsCanvas", sort_order);
  auto& options = canvas.AddComponent<GameOptions>();
  engine::Handle<GameOptions> handle = engine::HandleOf(options);

  engine::SceneObject& panel = runtime.CreateObject("OptionsPanel", &canvas);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  engine::SceneObject& board = ui::Place(runtime, panel, "Board", {0.5f, 0.5f}, {}, kBoard);
  board.AddComponent<engine::Image>("ui/panel.svg");
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 250}, {600, 70}, "Options", 54.0f, ui::kInk);

  struct Volume {
    const char* name;
    const char* caption;
    float y;
    void (GameOptions::*change)(int);
    engine::Handle<engine::Slider> GameOptions::*bar;
    engine::Handle<engine::Text> GameOptions::*value;
  };
  const Volume volumes[] = {
      {"Music", "Music", 162.0f, &GameOptions::ChangeMusicVolume, &GameOptions::music_bar,
       &GameOptions::music_value},
      {"Effects", "Effects", 82.0f, &GameOptions::ChangeEffectsVolume, &GameOptions::effects_bar,
       &GameOptions::effects_value},
  };
  for (const Volume& volume : volumes) {
    std::string name(volume.name);
    RowName(runtime, board, (name + "Name").c_str(), volume.y, volume.caption, kVolumeNameWidth);
    auto change = volume.change;
    OnClick(SmallButton(runtime, board, (name + "Down").c_str(), {-90, volume.y}, "-"), handle,
            [change](GameOptions& o) { (o.*change)(-GameOptions::kVolumeStep); });
    options.*volume.bar =
        engine::HandleOf(VolumeBar(runtime, board, (name + "Bar").c_str(), volume.y));
    OnClick(SmallButton(runtime, board, (name + "Up").c_str(), {190, volume.y}, "+"), handle,
            [change](GameOptions& o) { (o.*change)(GameOptions::kVolumeStep); });
    options.*volume.value =
        engine::HandleOf(ui::Label(runtime, board, (name + "Value").c_str(), {0.5f, 0.5f},
                                   {280, volume.y}, {70, 50}, "100", 30.0f, ui::kInk));
  }

  RowName(runtime, board, "FullscreenName", 2.0f, "Full screen", kSwitchNameWidth);
  engine::Button& fullscreen = ui::ButtonWith(runtime, board, "Fullscreen", {0.5f, 0.5f}, {190, 2},
                                              {200, 70}, "ui/button.svg", "Off");
  OnClick(fullscreen, handle, [](GameOptions& o) { o.ToggleFullscreen(); });
  RowName(runtime, board, "DamageNumbersName", -78.0f, "Damage numbers", kSwitchNameWidth);
  engine::Button& numbers = ui::ButtonWith(runtime, board, "DamageNumbers", {0.5f, 0.5f},
                                           {190, -78}, {200, 70}, "ui/button.svg", "On");
  OnClick(numbers, handle, [](GameOptions& o) { o.ToggleDamageNumbers(); });
  RowName(runtime, board, "AimGuideName", -158.0f, "Aim guide", kSwitchNameWidth);
  engine::Button& aim_guide = ui::ButtonWith(runtime, board, "AimGuide", {0.5f, 0.5f}, {190, -158},
                                             {200, 70}, "ui/button.svg", "On");
  OnClick(aim_guide, handle, [](GameOptions& o) { o.ToggleAimGuide(); });
  engine::Button& back = ui::ButtonWith(runtime, board, "Back", {0.5f, 0.5f}, {0, -242}, {300, 80},
                                        "ui/button.svg", "Back");
  OnClick(back, handle, [](GameOptions& o) { o.Close(); });
  panel.SetActive(false);

  options.panel = engine::HandleOf(panel);
  options.fullscreen_button = engine::HandleOf(fullscreen);
  options.numbers_button = engine::HandleOf(numbers);
  options.aim_guide_button = engine::HandleOf(aim_guide);
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    options.button_sound = audio->FindClip(clip::kUiClick);
  return options;
}

GameOptions& OpenOptionsWith(engine::Runtime& runtime, engine::Button& button) {
  GameOptions& built = BuildOptionsPanel(runtime, 80);
  engine::Handle<GameOptions> options = engine::HandleOf(built);
  button.AddClickHandler([options] {
    if (options) options->Open();
  });
  return built;
}

BackKey::Layer BackFromOptions(GameOptions& options) {
  engine::SceneObject* back = options.panel ? options.panel->FindChild("Back") : nullptr;
  return {options.panel, engine::HandleOf(back ? back->GetComponent<engine::Button>() : nullptr)};
}

}  // namespace gatehold::content
