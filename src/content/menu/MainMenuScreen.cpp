/*
 * Builds the first screen of the menu and returns pointers to its parts, so that the caller can
 * link the screens and fill the row of small buttons. Main parts get a landscape place when
 * created and an upright one through the OrientedLayout of the parent. The row starts empty;
 * AddSmallButtonPlace lays places from left to right, and AddSmallButton puts a button into one.
 */
#include "content/menu/MainMenuScreen.h"

#include "content/OrientedLayout.h"
#include "content/Ui.h"
#include "content/menu/MenuArt.h"
#include "content/sounds/SoundBank.h"
#include "game/menus/FirstMenuCanvas.h"

namespace gatehold::content::menu {

namespace {
constexpr float kSmallButton = 88.0f;
constexpr float kSmallGap = 16.0f;
}  // namespace

MainMenuScreen BuildMainMenu(engine::Runtime& runtime, engine::SceneObject& parent) {
  MainMenuScreen menu;
  engine::SceneObject& screen = runtime.CreateObject("FirstMenuCanvas", &parent);
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& canvas = screen.AddComponent<FirstMenuCanvas>();
  canvas.ButtonSound = Clip(runtime, clip::kUiClick);

  OrientedLayout& layout = OrientedLayout::Of(parent);
  // Upright, the hero and the foe face each other under the buttons.
  engine::Image& hero = ui::Picture(runtime, screen, "Hero", {0.5f, 0.5f}, {-420, -108}, {250, 250},
                                    HeroPicture(0, 6));
  // Upright, the figures reach up to -330 + 125 = -205, below Shop, whose lower edge is then at
  // -70 - 42 = -112.
  layout.Add(hero.object(), {.offset = {-170, -330}, .size = {250, 250}});
  engine::Image& foe = ui::Picture(runtime, screen, "Foe", {0.5f, 0.5f}, {420, -108}, {250, 250},
                                   "enemies/werevolf.svg");
  layout.Add(foe.object(), {.offset = {170, -330}, .size = {250, 250}});
  // Low enough that the row of round buttons above it never reaches it.
  engine::SceneObject& board =
      ui::Place(runtime, screen, "TitleBoard", {0.5f, 0.5f}, {0, 136}, {640, 180});
  board.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  layout.Add(board, {.offset = {0, 300}, .size = {640, 180}});
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 6}, {580, 120}, "Gatehold", 96.0f, ui::kInk);

  engine::Button& play = ui::ButtonWith(runtime, screen, "Play", {0.5f, 0.5f}, {0, -40}, {340, 102},
                                        "ui/button.svg", "Play");
  play.font_size = 48.0f;
  layout.Add(play.object(), {.offset = {0, 60}, .size = {340, 102}});
  OnClick(play, canvas, [](FirstMenuCanvas& first) { first.Play(); });
  engine::Button& shop = ui::ButtonWith(runtime, screen, "Shop", {0.5f, 0.5f}, {0, -165}, {280, 84},
                                        "ui/button.svg", "Shop");
  shop.font_size = 38.0f;
  layout.Add(shop.object(), {.offset = {0, -70}, .size = {280, 84}});
  ui::Picture(runtime, shop.object(), "Diamond", {0.0f, 0.5f}, {30, 4}, {46, 46}, "ui/diamond.svg");
  OnClick(shop, canvas, [](FirstMenuCanvas& first) { first.Shop(); });

  // Six buttons and the five gaps between them: 528 + 80 = 608 wide.
  engine::SceneObject& row = ui::Place(runtime, screen, "SmallButtons", {0.0f, 1.0f}, {24, -24},
                                       {6 * kSmallButton + 5 * kSmallGap, kSmallButton});
  menu.screen = &screen;
  menu.canvas = &canvas;
  menu.small_buttons = &row;
  return menu;
}

engine::SceneObject& AddSmallButtonPlace(engine::Runtime& runtime, MainMenuScreen& menu,
                                         std::string name) {
  engine::SceneObject& row = *menu.small_buttons;
  // The number of children is the next free index: the third place starts at 2 * 104 = 208 and the
  // sixth at 520, ending exactly at the row's 608. Anything else put directly under the row would
  // count as a place and shift the ones after it.
  float x = static_cast<float>(row.children().size()) * (kSmallButton + kSmallGap);
  engine::SceneObject& place =
      ui::Place(runtime, row, std::move(name), {0.0f, 1.0f}, {x, 0}, {kSmallButton, kSmallButton});
  return place;
}

engine::Button& AddSmallButton(engine::Runtime& runtime, MainMenuScreen& menu, std::string name,
                               std::string picture) {
  // The place's name is made from a copy here, before the name itself is moved into the button.
  engine::SceneObject& place = AddSmallButtonPlace(runtime, menu, name + "Place");
  return ui::ButtonWith(runtime, place, std::move(name), {0.5f, 0.5f}, {},
                        {kSmallButton, kSmallButton}, std::move(picture));
}

}  // namespace gatehold::content::menu
