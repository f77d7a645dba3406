#include "content/OptionsPanel.h"

#include <functional>
#include <iterator>
#include <string>

#include "content/GameServicesEntry.h"
#include "content/Ui.h"
#include "content/sounds/SoundBank.h"
#include "game/core/GameOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"

namespace gatehold::content {

namespace {

// The board's rows, top to bottom: a name at the left and the row's controls at the right.
constexpr float kBoardWidth = 600.0f;  // inside the narrowest canvas
constexpr float kLabelX = -258.0f;     // the left edge of a row's name, from the board's centre
constexpr float kChoiceX = 168.0f;
constexpr float kVolumeDownX = 3.0f;
constexpr float kChoiceWidth = 190.0f;
constexpr engine::Color kVolumeFill{0.95f, 0.76f, 0.19f, 1};

// The board grows with its rows. With the game services' row it has nine, in the height eight
// took without it: its rows come closer (a thumb's target, 8 between two rows' controls).
struct BoardLayout {
  int rows;
  float pitch;
  float control;
  float title;
  float title_font;
  float back;
  float padding;
  float below_rows;
  constexpr float Height() const {
    return 2.0f * padding + title + static_cast<float>(rows) * pitch + back + below_rows;
  }
  constexpr engine::Vec2 Choice() const { return {kChoiceWidth, control}; }
  // The middle of row `index` from the board's centre.
  constexpr float RowY(int index) const {
    return Height() / 2.0f - padding - title - (static_cast<float>(index) + 0.5f) * pitch;
  }
};

// The least shorter side of a canvas that every screen is laid out for: that of the widest
// and of the tallest screen the game is laid out for (21:9, 9:21) at 100 %.
constexpr float kSmallestCanvasSide = 628.0f;

// A volume: its button "-" lowers it, "+" raises it, the bar and the figure show it.
struct Volume {
  const char* name;
  const char* caption;
  void (GameOptions::*change)(int);
  engine::Handle<engine::Slider> GameOptions::*bar;
  engine::Handle<engine::Text> GameOptions::*value;
};
const Volume kVolumes[] = {
    {"Music", "Music", &GameOptions::ChangeMusicVolume, &GameOptions::music_bar,
     &GameOptions::music_value},
    {"Effects", "Effects", &GameOptions::ChangeEffectsVolume, &GameOptions::effects_bar,
     &GameOptions::effects_value},
};

// An option whose one button shows its setting and steps it on.
struct ChoiceRow {
  const char* name;  // the button's object
  const char* caption;
  void (GameOptions::*press)();
  std::string (GameOptions::*label)();
};
const ChoiceRow kChoices[] = {
    {"Fullscreen", "Full screen", &GameOptions::ToggleFullscreen, &GameOptions::FullscreenLabel},
    {"DamageNumbers", "Damage numbers", &GameOptions::ToggleDamageNumbers,
     &GameOptions::DamageNumbersLabel},
    {"InterfaceScale", "Interface size", &GameOptions::NextInterfaceScale,
     &GameOptions::InterfaceScaleLabel},
    {"Vibration", "Vibration", &GameOptions::ToggleVibration, &GameOptions::VibrationLabel},
    {"AimGuide", "Aim guide", &GameOptions::ToggleAimGuide, &GameOptions::AimGuideLabel},
    {"FrameRate", "Frame rate", &GameOptions::ToggleFrameRate, &GameOptions::FrameRateLabel},
};

constexpr int kRows = static_cast<int>(std::size(kVolumes) + std::size(kChoices));
constexpr BoardLayout kPlainBoard{kRows, 58.0f, 50.0f, 64.0f, 48.0f, 64.0f, 20.0f, 12.0f};
constexpr BoardLayout kServicesBoard{kRows + 1, 56.0f, 48.0f, 52.0f, 40.0f, 52.0f, 16.0f, 4.0f};
static_assert(kServicesBoard.Height() == kPlainBoard.Height());

void OnClick(engine::Button& button, engine::Handle<GameOptions> options,
             std::function<void(GameOptions&)> act) {
  button.AddClickHandler([options, act] {
    if (options) act(*options.get());
  });
}

// A row's name from the board's left edge up to `right` (from the board's centre), clear of the
// row's first control.
void RowName(engine::Runtime& runtime, engine::SceneObject& board, const std::string& name, float y,
             const char* caption, float right) {
  float width = right - kLabelX;
  ui::Label(runtime, board, name + "Name", {0.5f, 0.5f}, {kLabelX + 0.5f * width, y}, {width, 48},
            caption, 28.0f, ui::kInk, engine::TextAlign::kLeft);
}

engine::Button& SmallButton(engine::Runtime& runtime, engine::SceneObject& board,
                            const std::string& name, engine::Vec2 at, float side,
                            const char* caption) {
  engine::Button& button = ui::ButtonWith(runtime, board, name, {0.5f, 0.5f}, at, {side, side},
                                          "ui/button.svg", caption);
  button.font_size = 34.0f;
  return button;
}

void BuildVolumeRow(engine::Runtime& runtime, engine::SceneObject& board, GameOptions& options,
                    const Volume& volume, float y, float side) {
  engine::Handle<GameOptions> handle = engine::HandleOf(options);
  std::string name(volume.name);
  RowName(runtime, board, name, y, volume.caption, kVolumeDownX - side / 2.0f - 8.0f);
  auto change = volume.change;
  OnClick(SmallButton(runtime, board, name + "Down", {kVolumeDownX, y}, side, "-"), handle,
          [change](GameOptions& o) { (o.*change)(-GameOptions::kVolumeStep); });
  options.*volume.bar = engine::HandleOf(ui::Bar(runtime, board, name + "Bar", {0.5f, 0.5f},
                                                 {85, y}, {104, 28}, kVolumeFill, 4.0f, 100.0f));
  OnClick(SmallButton(runtime, board, name + "Up", {167, y}, side, "+"), handle,
          [change](GameOptions& o) { (o.*change)(GameOptions::kVolumeStep); });
  options.*volume.value = engine::HandleOf(ui::Label(runtime, board, name + "Value", {0.5f, 0.5f},
                                                     {228, y}, {56, 44}, "100", 22.0f, ui::kInk));
}

void BuildChoiceRow(engine::Runtime& runtime, engine::SceneObject& board, GameOptions& options,
                    const ChoiceRow& row, float y, engine::Vec2 size) {
  RowName(runtime, board, row.name, y, row.caption, kChoiceX - size.x / 2.0f - 8.0f);
  engine::Button& button =
      ui::ButtonWith(runtime, board, row.name, {0.5f, 0.5f}, {kChoiceX, y}, size, "ui/button.svg");
  button.font_size = 28.0f;
  auto press = row.press;
  OnClick(button, engine::HandleOf(options), [press](GameOptions& o) { (o.*press)(); });
  auto label = row.label;
  options.choices.push_back(
      {engine::HandleOf(button), [label](GameOptions& o) { return (o.*label)(); }});
}

}  // namespace

GameOptions& BuildOptionsPanel(engine::Runtime& runtime, int sort_order, bool game_services) {
  const BoardLayout& layout = game_services ? kServicesBoard : kPlainBoard;
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "OptionsCanvas", sort_order);
  // Held inactive while it is built, so that the options apply, as GameOptions is created, with
  // every setting and display in place.
  canvas.SetActive(false);
  auto& options = canvas.AddComponent<GameOptions>();
  engine::SceneObject& panel = runtime.CreateObject("OptionsPanel", &canvas);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  engine::SceneObject& board =
      ui::Place(runtime, panel, "Board", {0.5f, 0.5f}, {}, {kBoardWidth, layout.Height()});
  board.AddComponent<engine::Image>("ui/panel.svg");
  ui::Label(runtime, board, "Title", {0.5f, 1.0f}, {0, -layout.padding}, {500, layout.title},
            "Options", layout.title_font, ui::kInk);

  int row = 0;
  for (const Volume& volume : kVolumes)
    BuildVolumeRow(runtime, board, options, volume, layout.RowY(row++), layout.control);
  for (const ChoiceRow& choice : kChoices)
    BuildChoiceRow(runtime, board, options, choice, layout.RowY(row++), layout.Choice());
  if (game_services) {
    BuildGameServicesEntry(runtime, panel, board,
                           {.board_size = {kBoardWidth, layout.Height()},
                            .first_y = layout.RowY(0),
                            .pitch = layout.pitch,
                            .label_x = kLabelX,
                            .choice_x = kChoiceX,
                            .choice_size = layout.Choice(),
                            .title_height = layout.title,
                            .padding = layout.padding,
                            .back_height = layout.back},
                           row);
  }
  engine::Button& back = ui::ButtonWith(runtime, board, "Back", {0.5f, 0.0f}, {0, layout.padding},
                                        {260, layout.back}, "ui/button.svg", "Back");
  OnClick(back, engine::HandleOf(options), [](GameOptions& o) { o.Close(); });
  panel.SetActive(false);

  options.panel = engine::HandleOf(panel);
  options.smallest_canvas_side = kSmallestCanvasSide;
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    options.button_sound = audio->FindClip(clip::kUiClick);
  canvas.SetActive(true);
  return options;
}

GameOptions& OpenOptionsWith(engine::Runtime& runtime, engine::Button& button, bool game_services) {
  GameOptions& built = BuildOptionsPanel(runtime, 80, game_services);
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
