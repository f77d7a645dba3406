/*
 * Assembles the menu scene: the camera and field, the four screens on one fitted canvas, the
 * loading picture, the small buttons, the back keys and the music. The screens are built first and
 * then given handles to one another, so a button on one can lead to the next. Later steps look up
 * objects that earlier ones made, so the order in BuildMenuScene matters. At the end it may ask
 * whether to resume a battle or forward to a start scene.
 */
#include "content/menu/MenuScene.h"

#include "content/Game.h"
#include "content/Layout.h"
#include "content/Music.h"
#include "content/OptionsPanel.h"
#include "content/Ui.h"
#include "content/menu/DiamondScreen.h"
#include "content/menu/GameServicesButtons.h"
#include "content/menu/HeroCarouselScreen.h"
#include "content/menu/LoadPicture.h"
#include "content/menu/MainMenuScreen.h"
#include "content/menu/ResumeQuestionScreen.h"
#include "content/menu/StartSceneForwarder.h"
#include "content/menu/UpgradeScreen.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundController.h"
#include "game/core/BackKey.h"
#include "game/core/GameOptions.h"
#include "game/menus/FirstMenuCanvas.h"
#include "game/menus/MenuEventManager.h"
#include "game/menus/SecondMenuCanvas.h"
#include "game/menus/Shop_Canvas.h"
#include "game/menus/UpgradeMenuCanvas.h"
#include "game/screen/CameraFitMenu.h"
#include "platform/graphics/Camera.h"

namespace gatehold::content {

namespace {

// The controller sits on the holder, not on the buttons, so it stays active while they are hidden.
// Each button shows the present state and a press asks for the opposite: Sound_ON calls Set_OFF.
void BuildSoundSwitch(engine::Runtime& runtime, engine::SceneObject& holder) {
  auto& sound_switch = holder.AddComponent<SoundController>();
  engine::Button& on =
      ui::ButtonWith(runtime, holder, "Sound_ON", {0.5f, 0.5f}, {}, {88, 88}, "ui/sound_on.svg");
  engine::Button& off =
      ui::ButtonWith(runtime, holder, "Sound_OFF", {0.5f, 0.5f}, {}, {88, 88}, "ui/sound_off.svg");
  // Both are hidden at first; SoundController holds the handles to them.
  on.object().SetActive(false);
  off.object().SetActive(false);
  sound_switch.Sound_ON = engine::HandleOf(on.object());
  sound_switch.Sound_OFF = engine::HandleOf(off.object());
  engine::Handle<SoundController> handle = engine::HandleOf(sound_switch);
  on.AddClickHandler([handle] {
    if (handle) handle->Set_OFF();
  });
  off.AddClickHandler([handle] {
    if (handle) handle->Set_ON();
  });
}

void BuildMusicManager(engine::Runtime& runtime) {
  engine::SceneObject& object = runtime.CreateObject("MusicManager");
  auto& manager = object.AddComponent<MusicManager>();
  // Two separate players on one object, each reached through its own handle.
  manager.curr_audio = engine::HandleOf(object.AddComponent<engine::AudioPlayer>());
  manager.Exhaust_Player = engine::HandleOf(object.AddComponent<engine::AudioPlayer>());
}

// The menu is drawn over the summer field, fitted as the battle is: 17.78 units across.
void BuildCameraAndField(engine::Runtime& runtime) {
  engine::SceneObject& camera = runtime.CreateObject("Main Camera");
  // Below the picture on screens taller than 16:9, the ground goes on.
  camera.AddComponent<engine::Camera>().background = {0.36f, 0.30f, 0.22f, 1.0f};
  auto& fit = camera.AddComponent<CameraFitMenu>();
  fit.UnitsSize = layout::kViewWidth;
  fit.constraint = Constraint::Landscape;
  runtime.MakeFromTemplate("Prefabs/Backgrounds/Summer");
}

// The four screens know each other through their settings.
void Connect(FirstMenuCanvas& first, SecondMenuCanvas& second, UpgradeMenuCanvas& upgrade,
             Shop_Canvas& shop) {
  // Handles to the objects are for the screens as a whole; the handles to the UpgradeMenuCanvas
  // component, set further down, are for the screens that need the component itself.
  auto first_object = engine::HandleOf(first.object());
  auto second_object = engine::HandleOf(second.object());
  auto upgrade_object = engine::HandleOf(upgrade.object());
  auto shop_object = engine::HandleOf(shop.object());
  first.SecondCanvas = second_object;
  first.UpgradeMenu = upgrade_object;
  first.Shop_Object = shop_object;
  first.upgr_menu_scr = engine::HandleOf(upgrade);
  second.UpgradeMenuCanvas = upgrade_object;
  second.Shop_Object = shop_object;
  second.main_menu = first_object;
  second.upgr_menu_scr = engine::HandleOf(upgrade);
  upgrade.second_menu_canvas = second_object;
  upgrade.Shop_Object = shop_object;
  shop.First_Canvas = first_object;
  shop.Second_Canvas = second_object;
  shop.Third_Canvas = upgrade_object;
  shop.upg_scr = engine::HandleOf(upgrade);
}

// Gives an empty handle when the holder, the child or its Button is missing. A renamed button is
// therefore not reported here; its layer is just left without a control.
engine::Handle<engine::Button> ButtonUnder(engine::SceneObject* holder, std::string_view name) {
  engine::SceneObject* child = holder ? holder->FindChild(name) : nullptr;
  return engine::HandleOf(child ? child->GetComponent<engine::Button>() : nullptr);
}

// The back keys leave the topmost thing shown through its own control: the services' panels
// and the video, the unlock question, the options, the account screen, then the screens.
void BuildMenuBackKey(engine::Runtime& runtime, GameOptions& options, SecondMenuCanvas& carousel,
                      UpgradeMenuCanvas& upgrade, Shop_Canvas& shop) {
  auto& keys = runtime.CreateObject("BackKey").AddComponent<BackKey>();
  // These pairs go by name, the panel first and then its button, while the layers below are
  // handles to objects that already exist.
  keys.panels = {{"RewardedVideo", "Skip"},
                 {"SavedGameDialog", "Close"},
                 {"LeaderboardScreen", "Close"},
                 {"SignInPanel", "Cancel"}};
  // Built under the carousel's own screen, so it is looked up there rather than in the whole
  // scene.
  engine::SceneObject* question = carousel.object().FindChild("UnlockQuestion");
  // The search has to include inactive objects, as the account screen may be hidden at this point.
  engine::SceneObject* account = runtime.FindIncludingInactive("AccountScreen");
  keys.layers = {{engine::HandleOf(question), ButtonUnder(question, "No")},
                 BackFromOptions(options),
                 {engine::HandleOf(account), ButtonUnder(account, "Back")}};
  // The main menu is not among the layers, since it has no Back button to press.
  for (engine::SceneObject* screen : {&shop.object(), &upgrade.object(), &carousel.object()})
    keys.layers.push_back({engine::HandleOf(screen), ButtonUnder(screen, "Back")});
}

}  // namespace

void BuildMenuScene(engine::Runtime& runtime, const GameSettings& settings, bool go_on) {
  BuildCameraAndField(runtime);
  engine::SceneObject& canvas = ui::FittedCanvas(runtime, "MenuCanvas");
  menu::MainMenuScreen main = menu::BuildMainMenu(runtime, canvas);
  SecondMenuCanvas& carousel = menu::BuildHeroCarousel(runtime, canvas);
  UpgradeMenuCanvas& upgrade = menu::BuildUpgradeMenu(runtime, canvas);
  Shop_Canvas& shop = menu::BuildDiamondScreen(runtime, canvas);
  // Needs all four screens, so it can run only after the last of them is built.
  Connect(*main.canvas, carousel, upgrade, shop);
  // The upgrade screen gets the picture itself, not the canvas above it that carries
  // LoadingScreen.
  upgrade.load_screen = engine::HandleOf(menu::BuildLoadPicture(runtime));
  menu::ConfigureShowcase(runtime);
  runtime.CreateObject("MenuEventManager").AddComponent<MenuEventManager>();

  // The main menu's row of small buttons: each button of the game that goes there is one call
  // here. The switch is made before the music manager, so a first launch starts with sound on.
  BuildSoundSwitch(runtime, menu::AddSmallButtonPlace(runtime, main, "SoundSwitch"));
  // Takes the four places after the sound switch, so the options button below gets the sixth and
  // last one, at x = 520. One more button would run past the end of the row.
  BuildGameServicesButtons(runtime, main, shop);
  GameOptions& options = OpenOptionsWith(
      runtime, menu::AddSmallButton(runtime, main, "OptionsButton", "ui/options.svg"),
      /*game_services=*/true);
  // Has to follow the game services and the options: it looks up the account screen and takes a
  // layer from the options.
  BuildMenuBackKey(runtime, options, carousel, upgrade, shop);

  BuildMusicManager(runtime);
  BuildMusicBackground(runtime);

  // The question goes first: when it is set, the start scene is not forwarded to, even on the
  // launch's first menu.
  if (settings.resume_question) {
    menu::BuildResumeQuestion(runtime, settings.resume_question);
  } else if (go_on && settings.start_scene != 0) {
    runtime.CreateObject("StartScene").AddComponent<StartSceneForwarder>().scene =
        settings.start_scene;
  }
}

}  // namespace gatehold::content
