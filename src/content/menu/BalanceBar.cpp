/*
 * Builds a dark plate with a diamond and a right-aligned number in a screen's upper right corner,
 * with an optional Shop button beside it.
 */
#include "content/menu/BalanceBar.h"

#include "content/Ui.h"

namespace gatehold::content::menu {

BalanceBar BuildBalanceBar(engine::Runtime& runtime, engine::SceneObject& screen, bool no_shop) {
  BalanceBar bar;
  // The Shop button is 180 wide and 24 from the edge, 204 in all, so -220 leaves 16 between it and
  // the plate.
  float right = no_shop ? -24.0f : -220.0f;
  engine::SceneObject& plate =
      ui::Place(runtime, screen, "Balance", {1.0f, 1.0f}, {right, -24}, {250, 72});
  plate.AddComponent<engine::Image>("", engine::Color{0.16f, 0.12f, 0.09f, 0.72f}).raycast_target =
      false;
  ui::Picture(runtime, plate, "Diamond", {0.0f, 0.5f}, {10, 0}, {52, 52}, "ui/diamond.svg");
  bar.label = &ui::Label(runtime, plate, "Diamonds", {1.0f, 0.5f}, {-14, 0}, {170, 60}, "0", 40.0f,
                         ui::kWhite, engine::TextAlign::kRight);
  if (!no_shop) {
    // Stays null with `no_shop`, so test it before use.
    bar.shop = &ui::ButtonWith(runtime, screen, "Shop", {1.0f, 1.0f}, {-24, -20}, {180, 80},
                               "ui/button.svg", "Shop");
    bar.shop->font_size = 36.0f;
  }
  return bar;
}

}  // namespace gatehold::content::menu
