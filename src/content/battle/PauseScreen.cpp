/*
 * Builds the battle's pause button, the pause panel with its buttons and the key handling, and
 * ties them all to one PauseMenu. The PauseMenu and the BackKey sit on the canvas, not on the
 * panel, so hiding the panel leaves both in place. Clicks and keys reach the menu through handles,
 * and the buttons have to exist before the key layers can refer to them.
 */
#include "content/battle/PauseScreen.h"

#include <functional>

#include "content/OptionsPanel.h"
#include "content/Ui.h"
#include "content/sounds/SoundBank.h"
#include "game/core/BackKey.h"
#include "game/core/PauseMenu.h"
#include "platform/audio/AudioSystem.h"

namespace gatehold::content {

namespace {

// Binds a click to a PauseMenu method given as a member pointer. The handle is tested at the
// click, so a press with no menu behind it does nothing.
void OnClick(engine::Button& button, engine::Handle<PauseMenu> menu, void (PauseMenu::*handler)()) {
  button.AddClickHandler([menu, handler] {
    if (menu) (menu.get()->*handler)();
  });
}

}  // namespace

PauseMenu& BuildPauseScreen(engine::Runtime& runtime, engine::SceneObject& hud_canvas,
                            engine::AudioPlayer& battle_music) {
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "PauseCanvas", 70);
  auto& menu = canvas.AddComponent<PauseMenu>();
  engine::Handle<PauseMenu> handle = engine::HandleOf(menu);

  engine::Button& pause = ui::ButtonWith(runtime, hud_canvas, "PauseButton", {1, 1}, {-20, -16},
                                         {84, 84}, "ui/pause.svg");
  OnClick(pause, handle, &PauseMenu::Pause);

  engine::SceneObject& panel = runtime.CreateObject("PausneMenu", &canvas);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  engine::SceneObject& board = ui::Place(runtime, panel, "Board", {0.5f, 0.5f}, {}, {520, 560});
  board.AddComponent<engine::Image>("ui/panel.svg");
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 215}, {480, 70}, "Paused", 54.0f, ui::kInk);
  struct Entry {
    const char* name;
    const char* caption;
    void (PauseMenu::*handler)();
  };
  const Entry entries[] = {{"Resume", "Resume", &PauseMenu::Resume},
                           {"Restart", "Restart", &PauseMenu::Restart},
                           {"Menu", "Menu", &PauseMenu::MainMenu}};
  // The three entries land at 120, 20 and -80; the loop leaves y at -180, which the Options button
  // then takes.
  float y = 120.0f;
  for (const Entry& entry : entries) {
    engine::Button& button = ui::ButtonWith(runtime, board, entry.name, {0.5f, 0.5f}, {0, y},
                                            {300, 80}, "ui/button.svg", entry.caption);
    OnClick(button, handle, entry.handler);
    y -= 100.0f;
  }
  // The options open over the pause menu, which stays behind them.
  GameOptions& options =
      OpenOptionsWith(runtime,
                      ui::ButtonWith(runtime, board, "Options", {0.5f, 0.5f}, {0, y}, {300, 80},
                                     "ui/button.svg", "Options"),
                      /*game_services=*/false);
  // Hidden once its children are built; the panel is what the menu and the second key layer hold a
  // handle to.
  panel.SetActive(false);

  // A back key or P or Space pauses; pressed again on the pause menu, it resumes.
  auto& keys = canvas.AddComponent<BackKey>();
  keys.keys.push_back(engine::Key::kP);
  keys.keys.push_back(engine::Key::kSpace);
  // The options layer goes in ahead of the pause panel's, because the options lie over that panel.
  keys.layers.push_back(BackFromOptions(options));
  // Looked up by the name given in `entries`; after a rename there, this layer would get an empty
  // button handle.
  engine::SceneObject* resume = board.FindChild("Resume");
  keys.layers.push_back(
      {engine::HandleOf(panel),
       engine::HandleOf(resume ? resume->GetComponent<engine::Button>() : nullptr)});
  keys.otherwise = engine::HandleOf(pause);

  menu.PausneMenu = engine::HandleOf(panel);
  menu.Background_Music = engine::HandleOf(battle_music);
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    menu.Button_Sound = audio->FindClip(clip::kUiClick);
  return menu;
}

}  // namespace gatehold::content
