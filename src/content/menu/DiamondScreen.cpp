/*
 * Builds the hidden diamond screen and prepares the pictures for the local rewarded video. A press
 * on Watch goes to the AdsHandler on the board, which holds handles to the shop screen and to the
 * button itself; Back goes to the Shop_Canvas on the screen's root. The two functions are
 * independent: the showcase is handed to the advertising system, not to the screen.
 */
#include "content/menu/DiamondScreen.h"

#include "content/Ui.h"
#include "content/menu/MenuArt.h"
#include "content/sounds/SoundBank.h"
#include "game/menus/AdsHandler.h"
#include "game/menus/Shop_Canvas.h"
#include "platform/ads/LocalAdvertising.h"

namespace gatehold::content::menu {

namespace {
// The advertising client's settings for this game.
constexpr const char* kGameId = "gatehold-local";
constexpr bool kTestMode = true;
}  // namespace

// The screen fills `parent`, and the returned component belongs to the screen object made here.
Shop_Canvas& BuildDiamondScreen(engine::Runtime& runtime, engine::SceneObject& parent) {
  engine::SceneObject& screen = runtime.CreateObject("Shop_Canvas", &parent);
  screen.AddComponent<engine::RectTransform>().Stretch();
  auto& shop = screen.AddComponent<Shop_Canvas>();
  shop.back_sound = Clip(runtime, clip::kUiClick);

  engine::SceneObject& board =
      ui::Place(runtime, screen, "Board", {0.5f, 0.5f}, {0, -10}, {640, 470});
  board.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 168}, {560, 64}, "Diamonds", 52.0f,
            ui::kInk);
  ui::Picture(runtime, board, "Diamond", {0.5f, 0.5f}, {-120, 62}, {110, 110}, "ui/diamond.svg");
  engine::Text& balance = ui::Label(runtime, board, "Balance", {0.5f, 0.5f}, {70, 62}, {260, 90},
                                    "0", 72.0f, ui::kInk, engine::TextAlign::kLeft);
  // The shop component writes the balance through this handle; the label reads "0" until then.
  shop.diam_text = engine::HandleOf(balance);
  // The amount is plain text here, so it has to be kept in step by hand with the reward that is
  // really paid.
  ui::Label(runtime, board, "Offer", {0.5f, 0.5f}, {0, -36}, {560, 44},
            "Watch a video to the end: +300", 28.0f, ui::kInk);
  engine::Button& watch = ui::ButtonWith(runtime, board, "Watch", {0.5f, 0.5f}, {0, -120},
                                         {380, 96}, "ui/button.svg", "Watch");
  watch.font_size = 42.0f;
  // A child of the button, so it moves and hides with it.
  ui::Picture(runtime, watch.object(), "Video", {0.0f, 0.5f}, {34, 4}, {58, 58}, "ui/video.svg");

  // Sits on the board under the hidden screen, so it stays inactive until the screen is shown.
  auto& ads = board.AddComponent<AdsHandler>();
  ads.game_id_Android = kGameId;
  ads.enableTestMode = kTestMode;
  ads.back_button = Clip(runtime, clip::kUiClick);
  ads.buy_button = Clip(runtime, clip::kReward);
  ads.shop_scr = engine::HandleOf(shop);
  ads.watch_button = engine::HandleOf(watch);
  OnClick(watch, ads, [](AdsHandler& handler) { handler.WatchVideo(); });

  engine::Button& back = ui::ButtonWith(runtime, screen, "Back", {0.0f, 1.0f}, {24, -20}, {84, 84},
                                        "ui/arrow_left.svg");
  OnClick(back, shop, [](Shop_Canvas& s) { s.Back(); });
  // Hidden after everything is wired, so showing the root later brings up the finished screen.
  screen.SetActive(false);
  return shop;
}

void ConfigureShowcase(engine::Runtime& runtime) {
  auto* local = runtime.FindSystem<engine::LocalAdvertising>();
  // Without a local advertising system there is nothing to configure, and the call quietly does
  // nothing.
  if (!local) return;
  engine::VideoShowcase showcase;
  showcase.title = "Gatehold";
  showcase.backdrop = "backgrounds/autumn.svg";
  showcase.button_picture = "ui/button.svg";
  // Each slide pairs a picture with its caption, in this order.
  showcase.slides = {{HeroPicture(0, 6), "Olaf's golden axe"},
                     {HeroPicture(3, 5), "Morgana's orb"},
                     {"bosses/trol.svg", "Bosses every four waves"},
                     {"bosses/witch_boss.svg", "The witch queen comes"},
                     {"castles/castle_6.svg", "Raise a great keep"},
                     {HeroPicture(5, 6), "Six heroes to grow"}};
  local->set_showcase(std::move(showcase));
}

}  // namespace gatehold::content::menu
