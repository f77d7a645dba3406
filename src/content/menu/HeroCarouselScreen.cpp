/*
 * Builds the hero carousel as a tree of objects under one hidden screen and wires its controls to
 * SecondMenuCanvas. That component receives three lists filled in hero order, so one index picks a
 * hero's panel, its dimmed icon and its highlighted icon. BuildPanel collects the unlock buttons
 * of the lockable heroes while the board is built, and BuildHeroCarousel connects them at the end,
 * once the question they open exists. The order of building also decides what lies on top, since
 * later siblings are drawn over earlier ones.
 */
#include "content/menu/HeroCarouselScreen.h"

#include <string>
#include <vector>

#include "content/OrientedLayout.h"
#include "content/Ui.h"
#include "content/menu/BalanceBar.h"
#include "content/menu/MenuArt.h"
#include "content/sounds/SoundBank.h"
#include "game/core/PlayerRecord.h"
#include "game/menus/CheckIfClosed.h"
#include "game/menus/SecondMenuCanvas.h"
#include "game/menus/UnlockHero.h"
#include "game/menus/UnlockQuestion.h"

namespace gatehold::content::menu {

namespace {

constexpr float kIconSize = 92.0f;
constexpr float kIconGap = 16.0f;  // the highlighted icon, grown, keeps a gap too
constexpr engine::Color kDimmed{0.42f, 0.42f, 0.46f, 1.0f};

// The unlock buttons ask before they pay; the question is built after the panels, so that it
// lies above them.
struct UnlockButton {
  // These pointers serve only while the carousel is being built; the click handlers made from them
  // keep handles instead.
  engine::Button* button;
  UnlockHero* unlock;
  int hero;
};

// The locked hero's part of a panel: a padlock over the picture and the unlock button with
// its price.
engine::SceneObject& BuildLocked(engine::Runtime& runtime, engine::SceneObject& panel, int hero,
                                 SecondMenuCanvas& carousel, CheckIfClosed& checker,
                                 std::vector<UnlockButton>& unlocks) {
  engine::SceneObject& closed = ui::Place(runtime, panel, "Closed", {0.5f, 0.5f}, {}, {540, 420});
  ui::Picture(runtime, closed, "Lock", {0.5f, 0.5f}, {110, -20}, {110, 110}, "ui/lock.svg");
  // Same offset and size as the Choose button in the Open part, so the one takes the other's place
  // when the hero is unlocked.
  engine::Button& buy = ui::ButtonWith(runtime, closed, "Unlock", {0.5f, 0.5f}, {0, -140},
                                       {300, 80}, "ui/button.svg");
  ui::Picture(runtime, buy.object(), "Diamond", {0.0f, 0.5f}, {40, 4}, {46, 46}, "ui/diamond.svg");
  // Left blank here and handed to UnlockHero as price_text.
  engine::Text& price = ui::Label(runtime, buy.object(), "Price", {0.5f, 0.5f}, {24, 4}, {200, 60},
                                  "", 40.0f, ui::kInk);
  auto& unlock = closed.AddComponent<UnlockHero>();
  // The same key as the panel's CheckIfClosed gets in BuildPanel. The two must stay equal, or the
  // purchase and the lock would speak of different records.
  unlock.name = std::string(UnlockKey(hero));
  unlock.price_text = engine::HandleOf(price);
  unlock.buy_button = engine::HandleOf(buy);
  unlock.checker = engine::HandleOf(checker);
  unlock.Button_sound = Clip(runtime, clip::kPurchase);
  unlock.sec_menu_canvas = engine::HandleOf(carousel);
  unlocks.push_back({&buy, &unlock, hero});
  return closed;
}

engine::SceneObject& BuildPanel(engine::Runtime& runtime, engine::SceneObject& board, int hero,
                                SecondMenuCanvas& carousel, std::vector<UnlockButton>& unlocks) {
  // Both parts of the panel, Open and Closed, fill this same 540 x 420 box; the name and the
  // picture belong to the panel itself and so show in either state.
  engine::SceneObject& panel =
      ui::Place(runtime, board, std::string("Hero_") + std::string(kHeroArt[hero]), {0.5f, 0.5f},
                {}, {540, 420});
  ui::Label(runtime, panel, "Name", {0.5f, 0.5f}, {0, 148}, {480, 64},
            std::string(kHeroNames[hero]), 50.0f, ui::kInk);
  // The third-level picture stands for the hero here: hero 0 gives "heroes/olaf_3.svg".
  ui::Picture(runtime, panel, "Picture", {0.5f, 0.5f}, {0, 4}, {240, 240}, HeroPicture(hero, 3));
  // The Choose button lives in the unlocked part, so a locked hero cannot be chosen.
  engine::SceneObject& open = ui::Place(runtime, panel, "Open", {0.5f, 0.5f}, {}, {540, 420});
  engine::Button& choose = ui::ButtonWith(runtime, open, "Choose", {0.5f, 0.5f}, {0, -140},
                                          {300, 80}, "ui/button.svg", "Choose");
  choose.font_size = 40.0f;
  OnClick(choose, carousel, [](SecondMenuCanvas& screen) { screen.Choose(); });
  // Hero 0 gets neither a checker nor a Closed part, so its Open part stays as built and there is
  // a hero to choose from the start.
  if (hero != 0) {
    auto& checker = panel.AddComponent<CheckIfClosed>();
    checker.name = std::string(UnlockKey(hero));
    checker.open = engine::HandleOf(open);
    // The checker has to exist before the Closed part, because UnlockHero in there holds a handle
    // to it; the checker's own link to that part can be set only afterwards.
    checker.closed =
        engine::HandleOf(BuildLocked(runtime, panel, hero, carousel, checker, unlocks));
  }
  panel.SetActive(false);
  return panel;
}

engine::SceneObject& BuildIcon(engine::Runtime& runtime, engine::SceneObject& row, int hero,
                               SecondMenuCanvas& carousel, bool highlighted) {
  // 2.5 is the middle of the indices 0 to 5, which centres six icons on the row. With a step of 92
  // + 16 = 108, hero 0 lands at -270 and hero 5 at 270. Another number of heroes needs another
  // middle here and another row width in BuildHeroCarousel.
  float x = (static_cast<float>(hero) - 2.5f) * (kIconSize + kIconGap);
  // The grown icon is 106 wide, 7 more on each side, which leaves 9 of the 16 units of gap to its
  // dimmed neighbours.
  float size = highlighted ? kIconSize + 14.0f : kIconSize;
  engine::Button& icon = ui::ButtonWith(
      runtime, row,
      std::string(highlighted ? "Icon_" : "ShadowIcon_") + std::string(kHeroArt[hero]),
      {0.5f, 0.5f}, {x, highlighted ? 6.0f : 0.0f}, {size, size}, HeroIcon(hero));
  if (!highlighted) icon.normal_tint = kDimmed;
  // The index is captured by value, so each icon keeps its own hero after the building loop has
  // moved on.
  OnClick(icon, carousel, [hero](SecondMenuCanvas& screen) { screen.IconChoose(hero); });
  // The two icons of a hero share one place in the row; at first the dimmed one is shown and the
  // highlighted one is hidden.
  icon.object().SetActive(!highlighted);
  return icon.object();
}

// The question over the whole carousel; its shade keeps the carousel's buttons from a finger.
UnlockQuestion& BuildUnlockQuestion(engine::Runtime& runtime, engine::SceneObject& screen) {
  engine::SceneObject& dialog = runtime.CreateObject("UnlockQuestion", &screen);
  dialog.AddComponent<engine::RectTransform>().Stretch();
  dialog.AddComponent<engine::Image>("", engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  auto& question = dialog.AddComponent<UnlockQuestion>();
  engine::SceneObject& board =
      ui::Place(runtime, dialog, "Board", {0.5f, 0.5f}, {0, 20}, {640, 300});
  board.AddComponent<engine::Image>("ui/panel.svg");
  question.question = engine::HandleOf(
      ui::Label(runtime, board, "Question", {0.5f, 0.5f}, {0, 56}, {580, 70}, "", 40.0f, ui::kInk));
  // Yes spans -240 to -20 and No 20 to 240, so 40 units separate the two answers.
  engine::Button& yes = ui::ButtonWith(runtime, board, "Yes", {0.5f, 0.5f}, {-130, -64}, {220, 88},
                                       "ui/button.svg", "Yes");
  engine::Button& no = ui::ButtonWith(runtime, board, "No", {0.5f, 0.5f}, {130, -64}, {220, 88},
                                      "ui/button.svg", "No");
  yes.font_size = no.font_size = 40.0f;
  OnClick(yes, question, [](UnlockQuestion& q) { q.Yes(); });
  OnClick(no, question, [](UnlockQuestion& q) { q.No(); });
  dialog.SetActive(false);
  return question;
}

}  // namespace

SecondMenuCanvas& BuildHeroCarousel(engine::Runtime& runtime, engine::SceneObject& parent) {
  engine::SceneObject& screen = runtime.CreateObject("SecondMenuCanvas", &parent);
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& carousel = screen.AddComponent<SecondMenuCanvas>();
  carousel.Button_sound = Clip(runtime, clip::kUiClick);

  engine::SceneObject& board =
      ui::Place(runtime, screen, "Board", {0.5f, 0.5f}, {0, 20}, {560, 410});
  board.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  // Filled by BuildPanel in the loop below and read once the question has been built.
  std::vector<UnlockButton> unlocks;
  // Panels are pushed in hero order, so the position in HeroesChoose is the hero's index; the two
  // icon lists below follow the same rule.
  for (int hero = 0; hero < kHeroCount; ++hero)
    carousel.HeroesChoose.push_back(
        engine::HandleOf(BuildPanel(runtime, board, hero, carousel, unlocks)));

  // Upright, the board moves up and the arrows go under it, side by side.
  OrientedLayout& layout = OrientedLayout::Of(parent);
  // Upright, the board's lower edge is at 60 - 205 = -145 and the arrows' upper edge at -240 + 50
  // = -190, so they stay 45 apart.
  layout.Add(board, {.offset = {0, 60}, .size = {560, 410}});
  engine::Button& left = ui::ButtonWith(runtime, screen, "Left", {0.5f, 0.5f}, {-380, 20},
                                        {100, 100}, "ui/arrow_left.svg");
  OnClick(left, carousel, [](SecondMenuCanvas& s) { s.Left(); });
  layout.Add(left.object(), {.offset = {-150, -240}, .size = {100, 100}});
  engine::Button& right = ui::ButtonWith(runtime, screen, "Right", {0.5f, 0.5f}, {380, 20},
                                         {100, 100}, "ui/arrow_right.svg");
  OnClick(right, carousel, [](SecondMenuCanvas& s) { s.Right(); });
  layout.Add(right.object(), {.offset = {150, -240}, .size = {100, 100}});
  // Anchored to the upper left corner, so it needs no second place for the upright layout.
  engine::Button& back = ui::ButtonWith(runtime, screen, "Back", {0.0f, 1.0f}, {24, -20}, {84, 84},
                                        "ui/arrow_left.svg");
  OnClick(back, carousel, [](SecondMenuCanvas& s) { s.Back(); });

  engine::SceneObject& row = ui::Place(runtime, screen, "HeroIcons", {0.5f, 0.0f}, {0, 22},
                                       {6 * (kIconSize + kIconGap), kIconSize + 20});
  for (int hero = 0; hero < kHeroCount; ++hero)
    carousel.ShadowIcons.push_back(
        engine::HandleOf(BuildIcon(runtime, row, hero, carousel, false)));
  // A second pass, so that the highlighted icons come after all the dimmed ones and lie above
  // them.
  for (int hero = 0; hero < kHeroCount; ++hero)
    carousel.Icons.push_back(engine::HandleOf(BuildIcon(runtime, row, hero, carousel, true)));

  BalanceBar balance = BuildBalanceBar(runtime, screen);
  carousel.your_diam = engine::HandleOf(*balance.label);
  OnClick(*balance.shop, carousel, [](SecondMenuCanvas& s) { s.Shop(); });

  // Built after the icons, the arrows and the balance bar, so that its shade covers their buttons
  // as well.
  UnlockQuestion& question = BuildUnlockQuestion(runtime, screen);
  carousel.question = engine::HandleOf(question.object());
  for (const UnlockButton& entry : unlocks) {
    engine::Handle<UnlockHero> unlock = engine::HandleOf(*entry.unlock);
    engine::Handle<UnlockQuestion> ask = engine::HandleOf(question);
    std::string name(kHeroNames[entry.hero]);
    // Handles and a copy of the name are captured, because the loop's variables and the unlocks
    // list are gone by the time of a click. If either component no longer lives, the click does
    // nothing.
    entry.button->AddClickHandler([unlock, ask, name] {
      if (unlock && ask) ask->Ask(*unlock, name);
    });
  }
  screen.SetActive(false);
  return carousel;
}

}  // namespace gatehold::content::menu
