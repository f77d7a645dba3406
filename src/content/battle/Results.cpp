/*
 * Builds the screen shown when the castle has fallen: a dimmed backdrop, a board with six rows of
 * figures, and two buttons. The AfterDeathMenu on the canvas receives handles to the value labels
 * and to the clock, so the figures can be filled in later. The whole canvas starts inactive, and
 * the caller gets pointers to show it and to attach the button actions.
 */
#include "content/battle/Results.h"

#include "content/Ui.h"
#include "game/core/AfterDeathMenu.h"
#include "game/core/Time_Handler.h"

namespace gatehold::content {

namespace {

// Adds an icon, a caption and a value at one height and returns the value's handle, since the
// other two never change. Rows are 52 apart: row 0 is at 120 and row 5 at 120 - 260 = -140.
engine::Handle<engine::Text> Row(engine::Runtime& runtime, engine::SceneObject& board, int row,
                                 const char* icon, const char* caption) {
  float y = 120.0f - 52.0f * static_cast<float>(row);
  ui::Picture(runtime, board, caption, {0.5f, 0.5f}, {-220, y}, {44, 44}, icon);
  ui::Label(runtime, board, std::string(caption) + "Caption", {0.5f, 0.5f}, {-70, y}, {240, 44},
            caption, 30.0f, ui::kInk, engine::TextAlign::kLeft);
  return engine::HandleOf(ui::Label(runtime, board, std::string(caption) + "Value", {0.5f, 0.5f},
                                    {170, y}, {220, 44}, "0", 32.0f, ui::kInk,
                                    engine::TextAlign::kRight));
}

}  // namespace

ResultsObjects BuildResults(engine::Runtime& runtime, Time_Handler& clock) {
  ResultsObjects results;
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "AfterDeathMenu", 80);
  auto& menu = canvas.AddComponent<AfterDeathMenu>();
  engine::SceneObject& dim = runtime.CreateObject("Dim", &canvas);
  dim.AddComponent<engine::RectTransform>().Stretch();
  dim.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  engine::SceneObject& board =
      ui::Place(runtime, canvas, "Board", {0.5f, 0.5f}, {0, 0}, {680, 560});
  board.AddComponent<engine::Image>("ui/panel.svg");
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 205}, {600, 64}, "The castle has fallen",
            44.0f, ui::kInk);
  // Each value reads "0" until the menu writes to it.
  menu.diamond_text = Row(runtime, board, 0, "ui/diamond.svg", "Diamonds");
  menu.monsters = Row(runtime, board, 1, "ui/skull.svg", "Monsters");
  menu.boss_text = Row(runtime, board, 2, "ui/crown.svg", "Bosses");
  menu.time_text = Row(runtime, board, 3, "ui/clock.svg", "Time");
  menu.current_points = Row(runtime, board, 4, "ui/trophy.svg", "Score");
  menu.max_points = Row(runtime, board, 5, "ui/trophy.svg", "Best");
  menu.time_hand = engine::HandleOf(clock);
  // No click handler is added to either button here; the caller has to attach one through the
  // returned pointers.
  results.restart = &ui::ButtonWith(runtime, board, "Restart", {0.5f, 0.5f}, {-140, -225},
                                    {250, 76}, "ui/button.svg", "Restart");
  results.menu = &ui::ButtonWith(runtime, board, "Menu", {0.5f, 0.5f}, {140, -225}, {250, 76},
                                 "ui/button.svg", "Menu");
  canvas.SetActive(false);
  results.screen = &canvas;
  return results;
}

}  // namespace gatehold::content
