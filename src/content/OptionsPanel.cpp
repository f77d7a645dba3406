#include "content/OptionsPanel.h"

#include <functional>
#include <string>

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
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 262}, {600, 70}, "Options", 54.0f, ui::kInk);

  struct Volume {
    const char* name;
    const char* caption;
    float y;
    void (GameOptions::*change)(int);
    engine::Handle<engine::Slider> GameOptions::*bar;
    engine::Handle<engine::Text> GameOptions::*value;
  };
  const Volume volumes[] = {
      {"Music", "Music", 180.0f, &GameOptions::ChangeMusicVolume, &GameOptions::music_bar,
       &GameOptions::music_value},
      {"Effects", "Effects", 108.0f, &GameOptions::ChangeEffectsVolume, &GameOptions::effects_bar,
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

  // The switches: a row name and a button showing the setting, which toggles it. Rows 72 apart
  // keep 8 between the 64-high buttons.
  struct Switch {
    const char* name;
    const char* caption;
    float y;
    const char* label;
    void (GameOptions::*toggle)();
    engine::Handle<engine::Button> GameOptions::*button;
  };
  const Switch switches[] = {
      {"Fullscreen", "Full screen", 36.0f, "Off", &GameOptions::ToggleFullscreen,
       &GameOptions::fullscreen_button},
      {"DamageNumbers", "Damage numbers", -36.0f, "On", &GameOptions::ToggleDamageNumbers,
       &GameOptions::numbers_button},
      {"AimGuide", "Aim guide", -108.0f, "On", &GameOptions::ToggleAimGuide,
       &GameOptions::aim_guide_button},
      {"FrameRate", "Frame rate", -180.0f, "60", &GameOptions::ToggleFrameRate,
       &GameOptions::frame_rate_button},
  };
  for (const Switch& row : switches) {
    RowName(runtime, board, (std::string(row.name) + "Name").c_str(), row.y, row.caption,
            kSwitchNameWidth);
    engine::Button& button = ui::ButtonWith(runtime, board, row.name, {0.5f, 0.5f}, {190, row.y},
                                            {200, 64}, "ui/button.svg", row.label);
    auto toggle = row.toggle;
    OnClick(button, handle, [toggle](GameOptions& o) { (o.*toggle)(); });
    options.*row.button = engine::HandleOf(button);
  }
  engine::Button& back = ui::ButtonWith(runtime, board, "Back", {0.5f, 0.5f}, {0, -262}, {300, 80},
                                        "ui/button.svg", "Back");
  OnClick(back, handle, [](GameOptions& o) { o.Close(); });
  panel.SetActive(false);

  options.panel = engine::HandleOf(panel);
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
