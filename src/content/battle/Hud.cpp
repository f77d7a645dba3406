/*
 * Builds the battle canvas from code and hands back pointers to the two numbers that change during
 * a run. Positions here are fixed offsets from the upper left corner, apart from the boss's
 * banner, which HudLayout moves to suit the screen. HudLayout finds its parts by name and takes
 * the band's edges from its own constants, so names and sizes here have to agree with it.
 */
#include "content/battle/Hud.h"

#include "content/Ui.h"
#include "content/battle/HudLayout.h"
#include "game/enemies/BossBanner.h"

namespace gatehold::content {

namespace {

// The boss's name over a bar of its health, on a dark band of its own.
void BuildBossBanner(engine::Runtime& runtime, engine::SceneObject& canvas) {
  // The offset is left at zero because HudLayout finds this object by the name "BossBanner" and
  // sets its height on the screen. The BossBanner component sits on the holder and the visible
  // parts on a panel below it, so the panel can be switched without touching the component.
  engine::SceneObject& holder =
      ui::Place(runtime, canvas, "BossBanner", {0.5f, 1.0f}, {}, HudLayout::kBossBannerSize);
  auto& banner = holder.AddComponent<BossBanner>();
  // Pairs of an internal name and the title for the player.
  banner.titles = {{"Ratbarb", "Ratbarb the Armoured"},
                   {"Trol", "The Troll"},
                   {"Witch_BOSS", "The Witch"},
                   {"Beast", "The Witch's Beast"},
                   {"Tree_BOSS", "The Old Tree"}};
  engine::SceneObject& panel = runtime.CreateObject("BossBannerPanel", &holder);
  panel.AddComponent<engine::RectTransform>().Stretch();
  panel.AddComponent<engine::Image>("", engine::Color{0.1f, 0.07f, 0.05f, 0.55f}).raycast_target =
      false;
  // Text and bar take their widths from the banner's 440: the name gets 420 and the bar 400, which
  // leaves 10 and 20 on either side.
  engine::Text& name = ui::Label(runtime, panel, "BossName", {0.5f, 1.0f}, {0, -2},
                                 {HudLayout::kBossBannerSize.x - 20.0f, 34}, "", 26.0f, ui::kWhite);
  engine::Slider& health = ui::Bar(runtime, panel, "BossHealth", {0.5f, 0.0f}, {0, 8},
                                   {HudLayout::kBossBannerSize.x - 40.0f, 22},
                                   engine::Color{0.85f, 0.16f, 0.12f, 1}, 3.0f);
  banner.panel = engine::HandleOf(panel);
  banner.name = engine::HandleOf(name);
  banner.health_bar = engine::HandleOf(health);
}

}  // namespace

HudObjects BuildHud(engine::Runtime& runtime) {
  HudObjects hud;
  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "BattleCanvas", 10);
  // It can be added before the parts it lays out, because it looks for the stamina bar again every
  // frame until it finds one.
  canvas.AddComponent<HudLayout>();
  canvas.GetComponent<engine::Canvas>()->smallest_size = HudLayout::kSmallestCanvas;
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
  // A long number gets smaller instead of running on: the label ends at 20 + 66 + 180 = 266, just
  // short of the diamonds at 270.
  hud.castle_health->shrink_to_fit = true;
  engine::SceneObject& diamonds =
      ui::Place(runtime, canvas, "RunDiamonds", {0, 1}, {270, -16}, {220, 64});
  ui::Picture(runtime, diamonds, "Diamond", {0, 0.5f}, {}, {52, 52}, "ui/diamond.svg");
  hud.diamonds = &ui::Label(runtime, diamonds, "curr_diam_text", {0, 0.5f}, {62, 0}, {116, 56}, "0",
                            40.0f, ui::kWhite, engine::TextAlign::kLeft);
  // This label ends at 270 + 62 + 116 = 448, 2 short of the band's edge.
  hud.diamonds->shrink_to_fit = true;
  BuildBossBanner(runtime, canvas);
  return hud;
}

}  // namespace gatehold::content
