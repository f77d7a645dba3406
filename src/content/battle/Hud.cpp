#include "content/battle/Hud.h"

#include "content/Ui.h"
#include "content/battle/HudLayout.h"

namespace gatehold::content {

HudObjects BuildHud(engine::Runtime& runtime) {
  HudObjects hud;
  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "BattleCanvas", 10);
  canvas.AddComponent<HudLayout>();
  hud.canvas = &canvas;
  // A dark band behind the white numbers keeps them readable over clouds and snow.
  engine::SceneObject& band = ui::Place(runtime, canvas, "HudBand", {0, 1}, {10, -10}, {440, 76});
  band.AddComponent<engine::Image>("", engine::Color{0.1f, 0.07f, 0.05f, 0.35f});
  engine::SceneObject& health =
      ui::Place(runtime, canvas, "CastleHealth", {0, 1}, {20, -16}, {250, 64});
  ui::Picture(runtime, health, "Heart", {0, 0.5f}, {}, {56, 56}, "ui/heart.svg");
  // The numbers keep inside the band, clear of the buttons beside it on a narrow screen.
  hud.castle_health = &ui::Label(runtime, health, "textCastlHealth", {0, 0.5f}, {66, 0}, {180, 56},
                                 "0", 40.0f, ui::kWhite, engine::TextAlign::kLeft);
  hud.castle_health->shrink_to_fit = true;
  engine::SceneObject& diamonds =
      ui::Place(runtime, canvas, "RunDiamonds", {0, 1}, {270, -16}, {220, 64});
  ui::Picture(runtime, diamonds, "Diamond", {0, 0.5f}, {}, {52, 52}, "ui/diamond.svg");
  hud.diamonds = &ui::Label(runtime, diamonds, "curr_diam_text", {0, 0.5f}, {62, 0}, {116, 56}, "0",
                            40.0f, ui::kWhite, engine::TextAlign::kLeft);
  hud.diamonds->shrink_to_fit = true;
  return hud;
}

}  // namespace gatehold::content
