/*
 * Builds the menu's save, load, leaderboard and account buttons together with the objects that do
 * their work. One toast is shared by the cloud save and the leaderboard, so it is made first; the
 * account screen comes after the leaderboard, whose handle its Post score button needs. Where the
 * four round buttons stand is left to a callback, so the same set can be placed on different
 * screens. Clicks hold handles and test them before use.
 */
#include "content/menu/GameServicesButtons.h"

#include <functional>
#include <string>

#include "content/ToastLine.h"
#include "content/Ui.h"
#include "content/menu/MainMenuScreen.h"
#include "game/menus/Shop_Canvas.h"
#include "game/services/LeaderboardPanel.h"
#include "game/services/MainGui.h"
#include "game/services/RestorePurchase.h"
#include "game/services/Toast.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace gatehold::content {

namespace {

constexpr engine::Vec2 kButtonSize{244.0f, 80.0f};
constexpr float kButtonGap = 18.0f;
constexpr float kButtonFont = 30.0f;
// Shared by the account screen's canvas and the immediate-mode GUI, so the sign-in panel and its
// screen keep the same level.
constexpr int kAccountScreenSortOrder = 50;
constexpr engine::Vec2 kRoundButtonSize{88.0f, 88.0f};

// A button of a row along the bottom of `parent`: `index` of `count`, centred as a whole.
engine::Button& RowButton(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                          std::string caption, int index, int count, float y,
                          std::function<void()> click) {
  // The width of the whole row, with one gap fewer than buttons: two buttons take 2 * 244 + 18 =
  // 506.
  float span =
      static_cast<float>(count) * kButtonSize.x + static_cast<float>(count - 1) * kButtonGap;
  // The centre of button `index`, measured from the middle of the parent. In a row of two, the
  // first is at -253 + 122 = -131 and the second at -131 + 262 = 131.
  float x = -span / 2.0f + kButtonSize.x / 2.0f +
            static_cast<float>(index) * (kButtonSize.x + kButtonGap);
  engine::Button& button = ui::ButtonWith(runtime, parent, std::move(name), {0.5f, 0.0f}, {x, y},
                                          kButtonSize, "ui/button.svg", std::move(caption));
  button.font_size = kButtonFont;
  button.label_color = ui::kWhite;
  button.AddClickHandler(std::move(click));
  return button;
}

// The sign-in panel draws with the immediate-mode GUI; give it the game's buttons and ink.
void StyleSignInPanel(engine::Runtime& runtime) {
  // With no UI system there is no GUI to style, and the rest of the screen is built all the same.
  auto* interface = runtime.FindSystem<engine::UiSystem>();
  if (!interface) return;
  // Taken by reference, so the settings below change the interface's one GUI; anything else that
  // draws through it gets them too.
  engine::Gui& gui = interface->gui();
  gui.button_picture = "ui/button.svg";
  gui.button_color = {1.0f, 1.0f, 1.0f, 1.0f};
  gui.button_pressed_color = {0.78f, 0.78f, 0.78f, 1.0f};
  gui.button_text_color = ui::kWhite;
  gui.text_color = ui::kInk;
  gui.sort_order = kAccountScreenSortOrder;  // over its own screen, under the toast
}

// Makes a full-screen canvas of its own over the menu, with the sign-in panel and a row of two
// buttons, and returns it hidden. `board` must already point to the leaderboard, because the click
// copies the handle as it is now.
engine::SceneObject& BuildAccountScreen(engine::Runtime& runtime,
                                        engine::Handle<LeaderboardPanel> board) {
  engine::SceneObject& screen = ui::FittedCanvas(runtime, "AccountScreen", kAccountScreenSortOrder);
  engine::SceneObject& backdrop = runtime.CreateObject("Backdrop", &screen);
  backdrop.AddComponent<engine::RectTransform>().Stretch();
  backdrop.AddComponent<engine::Image>("backgrounds/summer.svg");  // catches the menu's touches
  // Lies between the backdrop and the panel to soften the picture, and lets touches through to the
  // backdrop.
  engine::SceneObject& veil = runtime.CreateObject("Veil", &screen);
  veil.AddComponent<engine::RectTransform>().Stretch();
  veil.AddComponent<engine::Image>("", engine::Color{0.953f, 0.886f, 0.722f, 0.55f})
      .raycast_target = false;

  // A child of the screen, so the sign-in panel is hidden and shown with it.
  runtime.CreateObject("MainGui", &screen).AddComponent<MainGui>();
  // The Back click is stored inside the screen it closes, so it keeps a handle and not a
  // reference.
  engine::Handle<engine::SceneObject> self = engine::HandleOf(screen);

  // Signing in and out is the panel's own button, so the row has no second one.
  constexpr float kRowY = 30.0f;
  RowButton(runtime, screen, "Back", "Back", 0, 2, kRowY, [self] {
    if (self) self->SetActive(false);
  });
  RowButton(runtime, screen, "PostScore", "Post score", 1, 2, kRowY, [board] {
    if (board) board->OnAddScoreToLeaderBorad();
  });
  screen.SetActive(false);
  return screen;
}

}  // namespace

// Calls `places` once for each round button, during this call, and does not keep it. The cloud
// save and the leaderboard are created without a parent, so hiding a menu screen does not switch
// them off.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, const ButtonPlaces& places,
                                          Shop_Canvas& shop) {
  StyleSignInPanel(runtime);
  engine::Handle<Toast> toast = engine::HandleOf(BuildToast(runtime));
  auto& cloud = runtime.CreateObject("CloudSave").AddComponent<RestorePurchase>();
  cloud.shop_scr = engine::HandleOf(shop);
  cloud.toast = toast;
  engine::Handle<RestorePurchase> restore = engine::HandleOf(cloud);
  auto& leaderboard = runtime.CreateObject("Leaderboard").AddComponent<LeaderboardPanel>();
  // Has to be set here, as the panel is made without knowing which board it posts to or shows.
  leaderboard.leaderboard = kLeaderboardId;
  leaderboard.toast = toast;
  engine::Handle<LeaderboardPanel> board = engine::HandleOf(leaderboard);
  engine::Handle<engine::SceneObject> account =
      engine::HandleOf(BuildAccountScreen(runtime, board));

  // This helper captures by reference because it runs only within this function; the clicks it
  // passes on outlive the call and so hold copies of handles.
  auto round_button = [&](std::string name, std::string picture, std::function<void()> click) {
    // The place's name is formed before `name` is moved into the button: "SaveButton" asks for a
    // place called "SaveButtonPlace".
    engine::SceneObject& place = places(name + "Place");
    ui::ButtonWith(runtime, place, std::move(name), {0.5f, 0.5f}, {}, kRoundButtonSize,
                   std::move(picture))
        .AddClickHandler(std::move(click));
  };
  // Saving and loading share one method and differ just in its argument: 0 here, 1 for the load
  // button.
  round_button("SaveButton", "ui/cloud_save.svg", [restore] {
    if (restore) restore->Restore(0);
  });
  round_button("LoadButton", "ui/cloud_load.svg", [restore] {
    if (restore) restore->Restore(1);
  });
  round_button("LeaderboardButton", "ui/leaderboard.svg", [board] {
    if (board) board->OnShowLeaderBoard();
  });
  // Shows the screen built above, which its own Back button hides again; nothing is rebuilt
  // between visits.
  round_button("AccountButton", "ui/account.svg", [account] {
    if (account) account->SetActive(true);
  });
  return cloud;
}

// Adapts the general version to the main menu by making a small button place there for each
// requested name.
RestorePurchase& BuildGameServicesButtons(engine::Runtime& runtime, menu::MainMenuScreen& main,
                                          Shop_Canvas& shop) {
  return BuildGameServicesButtons(
      runtime,
      [&runtime, &main](std::string name) -> engine::SceneObject& {
        // Capturing `main` by reference is enough, since the call above uses the callback before
        // it returns.
        return menu::AddSmallButtonPlace(runtime, main, std::move(name));
      },
      shop);
}

}  // namespace gatehold::content
