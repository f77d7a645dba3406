/*
 * Builds the upgrade menu's object tree once and wires it to an UpgradeMenuCanvas, which gets the
 * handles to everything it later shows, hides or fills in. BuildUpgradeMenu creates the canvas
 * first, then the hero side and the seven stat rows write their handles into it and send their
 * clicks back to it. A row's number ties its parts together: the same index picks its art, its
 * squares, its price text, its buy button and the argument of Buy. Only MarkerPlacement works per
 * frame, turning a marker's world x into a place along its row.
 */
#include "content/menu/UpgradeScreen.h"

#include <array>
#include <string>

#include "content/OrientedLayout.h"
#include "content/Ui.h"
#include "content/menu/BalanceBar.h"
#include "content/menu/MenuArt.h"
#include "content/sounds/SoundBank.h"
#include "game/core/PlayerRecord.h"
#include "game/menus/UpgradeMenuCanvas.h"

namespace gatehold::content::menu {

namespace {

struct RowArt {
  // Serves both as the visible label and as the end of the row object's name, as in "Row_Power".
  const char* name;
  const char* picture;
};
// In the rows' order: critical-hit power before critical-hit chance.
constexpr std::array<RowArt, 7> kRows = {{{"Power", "ui/stat_power.svg"},
                                          {"Stamina", "ui/stat_stamina.svg"},
                                          {"Regeneration", "ui/stat_stamina_regen.svg"},
                                          {"Castle", "ui/stat_castle.svg"},
                                          {"Crit power", "ui/stat_crit_power.svg"},
                                          {"Crit chance", "ui/stat_crit_chance.svg"},
                                          {"Weapon", "ui/stat_weapon.svg"}}};

// Rows tall enough that the buy buttons, a thumb's width high, keep a gap between them.
constexpr float kRowHeight = 64.0f;
// At 54 high in rows of 64, neighbouring buttons stay 10 apart.
constexpr engine::Vec2 kBuySize{90.0f, 54.0f};
constexpr float kSquare = 32.0f;
// Squares of 32 at a step of 36 leave gaps of 4; the six centres run from -78 to 102.
constexpr float kSquareStep = 36.0f;
constexpr float kSquaresLeft = -78.0f;  // centre of the first square, from the board's centre

// The level marks stand at world x = 0..5 in their row; the marker's world x is drawn as a
// place along the row, so its parking place at x = -100 lies far off the screen.
class MarkerPlacement : public engine::Component {
 public:
  void OnFrame() override {
    // It stands still but while a level is bought.
    unsigned long long version = object().world_transform_version();
    // The rect_ test comes first so that the first frame places the marker even if the object's
    // version equals the initial 0.
    if (rect_ && version == placed_version_) return;
    if (!rect_) rect_ = engine::HandleOf(object().GetComponent<engine::RectTransform>());
    if (!rect_) return;
    placed_version_ = version;
    // World x = 3 gives -78 + 3 * 36 = 30, the offset BuildRow gives mark 3; the parked x = -100
    // gives -3678. The y offset is kept as it was.
    rect_->set_offset({kSquaresLeft + object().position().x * kSquareStep, rect_->offset().y});
  }

 private:
  engine::Handle<engine::RectTransform> rect_;
  unsigned long long placed_version_ = 0;
};

// Fills one row and its slots in menu and squares. The row has no width, and its parts are
// anchored to its middle, so their x offsets count from the board's centre.
void BuildRow(engine::Runtime& runtime, engine::SceneObject& board, int row,
              UpgradeMenuCanvas& menu, UpgradeMenuCanvas::Squares& squares) {
  // Row 0 lies at y = 184, row 3 at -8 and row 6 at -200, so the rows reach from 216 down to -232
  // on a board that spans 260 to -260.
  float y = 3.0f * kRowHeight - static_cast<float>(row) * kRowHeight - 8.0f;
  engine::SceneObject& line = ui::Place(runtime, board, std::string("Row_") + kRows[row].name,
                                        {0.5f, 0.5f}, {0, y}, {0, kRowHeight});
  line.GetComponent<engine::RectTransform>()->set_size({0.0f, kRowHeight});
  ui::Picture(runtime, line, "Picture", {0.5f, 0.5f}, {-310, 0}, {46, 46}, kRows[row].picture);
  ui::Label(runtime, line, "Name", {0.5f, 0.5f}, {-195, 0}, {170, 50}, kRows[row].name, 22.0f,
            ui::kInk, engine::TextAlign::kLeft);
  for (int i = 0; i < 6; ++i) {
    float x = kSquaresLeft + static_cast<float>(i) * kSquareStep;
    ui::Picture(runtime, line, "Empty_" + std::to_string(i), {0.5f, 0.5f}, {x, 0},
                {kSquare, kSquare}, "ui/level_square_empty.svg");
  }
  for (int i = 0; i < 6; ++i) {
    float x = kSquaresLeft + static_cast<float>(i) * kSquareStep;
    engine::Image& mark = ui::Picture(runtime, line, "Mark_" + std::to_string(i), {0.5f, 0.5f},
                                      {x, 0}, {kSquare, kSquare}, "ui/level_square_full.svg");
    // Each mark has two places: its offset puts it on the screen, while its world x holds the
    // level index. Both this loop and MarkerPlacement must use the same left edge and step, or the
    // marker would miss the squares.
    mark.object().set_position({static_cast<float>(i), 0.0f});
    mark.object().SetActive(false);
    squares[i] = engine::HandleOf(mark.object());
  }
  engine::Image& marker =
      ui::Picture(runtime, line, "Marker", {0.5f, 0.5f}, {}, {44, 44}, "ui/level_marker.svg");
  marker.object().set_position({UpgradeMenuCanvas::kMarkerParkingX, 0.0f});
  marker.object().AddComponent<MarkerPlacement>();
  // Slots 0 to 5 hold the level marks; the marker takes the seventh.
  squares[6] = engine::HandleOf(marker.object());

  ui::Picture(runtime, line, "Diamond", {0.5f, 0.5f}, {136, 0}, {30, 30}, "ui/diamond.svg");
  engine::Text& price = ui::Label(runtime, line, "Price", {0.5f, 0.5f}, {200, 0}, {86, 50}, "",
                                  26.0f, ui::kInk, engine::TextAlign::kLeft);
  menu.Price_Texts[row] = engine::HandleOf(price);
  engine::Button& buy =
      ui::ButtonWith(runtime, line, "Buy", {0.5f, 0.5f}, {290, 0}, kBuySize, "ui/button.svg", "+");
  buy.font_size = 40.0f;
  menu.BuyButtons[row] = engine::HandleOf(buy);
  // The row is captured by value because the click comes long after this call has returned.
  OnClick(buy, menu, [row](UpgradeMenuCanvas& screen) { screen.Buy(row); });
}

void BuildHeroSide(engine::Runtime& runtime, engine::SceneObject& screen, UpgradeMenuCanvas& menu) {
  engine::SceneObject& side =
      ui::Place(runtime, screen, "HeroBoard", {0.5f, 0.5f}, {-388, -22}, {300, 480});
  side.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  // Every hero's picture and weapon is built in advance and left inactive, with the hero's number
  // as the index into both handle arrays.
  for (int hero = 0; hero < kHeroCount; ++hero) {
    engine::Image& picture = ui::Picture(runtime, side, "Hero_" + std::string(kHeroArt[hero]),
                                         {0.5f, 0.5f}, {0, 40}, {250, 250}, HeroPicture(hero, 3));
    // The name is a child of the picture, anchored to its top edge, so it belongs to the object
    // whose handle is stored in Icons.
    ui::Label(runtime, picture.object(), "Name", {0.5f, 1.0f}, {0, 30}, {260, 54},
              std::string(kHeroNames[hero]), 40.0f, ui::kInk);
    picture.object().SetActive(false);
    menu.Icons[hero] = engine::HandleOf(picture.object());
    engine::Image& weapon = ui::Picture(runtime, side, "Weapon_" + std::string(kHeroArt[hero]),
                                        {0.5f, 0.5f}, {92, -100}, {80, 80}, WeaponPicture(hero));
    weapon.object().SetActive(false);
    menu.Weapon_Icons[hero] = engine::HandleOf(weapon.object());
  }
  engine::Button& go = ui::ButtonWith(runtime, side, "Continue", {0.5f, 0.5f}, {0, -176}, {240, 72},
                                      "ui/button.svg", "Continue");
  go.font_size = 38.0f;
  OnClick(go, menu, [](UpgradeMenuCanvas& screen) { screen.Continue(); });
  // The screen's parent is the same object BuildUpgradeMenu registers the board with, so one
  // layout arranges both. Upright, this side spans y = 22 to 502 and the board -520 to 0, one
  // above the other.
  OrientedLayout::Of(*screen.parent()).Add(side, {.offset = {0, 262}, .size = {300, 480}});
}

}  // namespace

UpgradeMenuCanvas& BuildUpgradeMenu(engine::Runtime& runtime, engine::SceneObject& parent) {
  engine::SceneObject& screen = runtime.CreateObject("UpgradeMenuCanvas", &parent);
  screen.AddComponent<engine::RectTransform>().Stretch();
  // The canvas must exist before the builders run, since they store handles in it and bind their
  // buttons to it.
  auto& menu = screen.AddComponent<UpgradeMenuCanvas>();
  menu.Buy_Button = Clip(runtime, clip::kPurchase);
  menu.Arrow_Button = Clip(runtime, clip::kUiClick);

  BuildHeroSide(runtime, screen, menu);
  // By default the board spans x = -222 to 538 and the hero side -538 to -238, which leaves 16
  // between them and centres the pair.
  engine::SceneObject& board =
      ui::Place(runtime, screen, "StatBoard", {0.5f, 0.5f}, {158, -22}, {760, 520});
  board.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  // Upright, under the hero and a little narrower: the rows still fit.
  OrientedLayout::Of(parent).Add(board, {.offset = {0, -260}, .size = {700, 520}});
  // The order must match kRows: a swapped pair would put one statistic's marks beside another's
  // name.
  std::array<UpgradeMenuCanvas::Squares*, 7> squares = {
      &menu.GoldSquaresPower,  &menu.GoldSquaresStamina,   &menu.GoldSquaresStamRegen,
      &menu.GoldSquaresCastle, &menu.GoldSquaresCritPower, &menu.GoldSquaresCritChance,
      &menu.GoldSquaresWeapon};
  for (int row = 0; row < 7; ++row) BuildRow(runtime, board, row, menu, *squares[row]);

  engine::Button& back = ui::ButtonWith(runtime, screen, "Back", {0.0f, 1.0f}, {24, -20}, {84, 84},
                                        "ui/arrow_left.svg");
  OnClick(back, menu, [](UpgradeMenuCanvas& s) { s.Back(); });
  BalanceBar balance = BuildBalanceBar(runtime, screen);
  menu.your_diamonds = engine::HandleOf(*balance.label);
  OnClick(*balance.shop, menu, [](UpgradeMenuCanvas& s) { s.Shop(); });
  // Hidden only after all the parts are built and wired; the returned canvas is a component of
  // this screen object.
  screen.SetActive(false);
  return menu;
}

}  // namespace gatehold::content::menu
