/*
 * Assembles a battle: RegisterBattleTemplates names the heroes, enemies and backgrounds that can
 * be created later, and BuildBattleScene creates the fixed objects and connects them. The order of
 * the builders follows what each one needs: the HUD canvas comes before the widgets on it, the
 * music before the pause screen, the clock before the results. Data and CastleDestroyer are filled
 * in last, because they hold handles to objects the earlier steps return.
 */
#include "content/battle/BattleScene.h"

#include <array>
#include <string>

#include "content/Game.h"
#include "content/Layout.h"
#include "content/Music.h"
#include "content/Ui.h"
#include "content/battle/BattleFraming.h"
#include "content/battle/BattleInput.h"
#include "content/battle/Castle.h"
#include "content/battle/DamageNumbers.h"
#include "content/battle/EnemySpawner.h"
#include "content/battle/EnemyTemplates.h"
#include "content/battle/Ground.h"
#include "content/battle/Heroes.h"
#include "content/battle/Hud.h"
#include "content/battle/Opening.h"
#include "content/battle/PauseScreen.h"
#include "content/battle/Results.h"
#include "content/battle/SpeedControl.h"
#include "content/battle/StaminaBar.h"
#include "content/sounds/SoundBank.h"
#include "game/core/CastleDestroyer.h"
#include "game/core/Data.h"
#include "game/core/GameScene_background.h"
#include "game/core/HeroSpawner.h"
#include "game/core/King_withTreasure.h"
#include "game/core/PauseMenu.h"
#include "game/core/Time_Handler.h"
#include "game/screen/CameraFit.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

// Each name serves twice: "Autumn" registers as Prefabs/Backgrounds/Autumn and, in lower case,
// loads backgrounds/autumn.svg and backgrounds/autumn_sky.svg.
constexpr std::array<const char*, 3> kBackgrounds = {"Autumn", "Summer", "Winter"};
constexpr int kBackgroundLayer = -10;

// A background covers the view at any aspect from 9:21 to 21:9: the view is 17.78 units wide,
// the picture's ground line (a fifth of its height from the bottom) sits on the physics ground,
// the camera rises on screens taller than the picture (BattleFraming) and a plain sky of the
// picture's top colour ("<name>_sky.svg") goes on above it.
constexpr float kBackgroundWidth = 23.8f;
// The pictures are taken as 16:9, so 23.8 units of width give about 13.39 of height.
constexpr float kBackgroundHeight = kBackgroundWidth * 9.0f / 16.0f;
// The ground line is 0.2 of the height up and the centre 0.5, so the centre lies 0.3 of the
// height, about 4.02 units, above the ground.
constexpr float kBackgroundCentreY = layout::kGroundY + 0.3f * kBackgroundHeight;
// About 2.68 units below the ground line; BuildCamera hands it to BattleFraming as the lowest edge
// the view may show.
constexpr float kBackgroundBottom = kBackgroundCentreY - 0.5f * kBackgroundHeight;
constexpr float kSkyAboveHeight = 34.0f;  // enough for a 9:21 screen

engine::ObjectTemplate Background(std::string picture, std::string sky_picture) {
  // The names are captured by value, since the template runs after this function has returned.
  return [picture, sky_picture](engine::SceneObject& root) {
    auto& sprite = root.AddComponent<engine::Sprite>(picture, kBackgroundWidth);
    sprite.sorting_layer = kBackgroundLayer;
    root.set_position({0.0f, kBackgroundCentreY});
    engine::SceneObject& sky = root.runtime().CreateObject("SkyAbove", &root);
    // A hair of overlap, so no seam shows between the picture and its sky.
    sky.set_local_position({0.0f, 0.5f * kBackgroundHeight - 0.02f});
    auto& plain = sky.AddComponent<engine::Sprite>(sky_picture, kBackgroundWidth);
    plain.height = kSkyAboveHeight;
    // The bottom-centre pivot makes the sky grow upwards from the picture's top edge, so its
    // height can change without moving the seam.
    plain.pivot = {0.5f, 0.0f};
    plain.sorting_layer = kBackgroundLayer;
    // Behind the picture within the same layer, so the overlapping strip shows the picture.
    plain.order = -1;
    // One colour: a tiny raster stretched looks the same as a screen-sized one.
    plain.max_raster_pixels = 16;
  };
}

engine::Camera& BuildCamera(engine::Runtime& runtime) {
  engine::SceneObject& object = runtime.CreateObject("Main Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.background = {0.36f, 0.30f, 0.22f, 1.0f};  // the ground's colour, below the picture
  object.AddComponent<BattleFraming>().lowest_bottom = kBackgroundBottom;
  auto& fit = object.AddComponent<CameraFit>();
  fit.UnitsSize = layout::kViewWidth;
  fit.constraint = Constraint::Landscape;
  return camera;
}

// One spot per hero on the castle's wall walk, where the hero's feet go.
HeroSpawner& BuildHeroSpots(engine::Runtime& runtime) {
  engine::SceneObject& spawner = runtime.CreateObject("HeroSpawner");
  auto& heroes = spawner.AddComponent<HeroSpawner>();
  // All six spots stand at the same point; a hero's index picks the handle, not a different place
  // on the wall.
  for (int hero = 0; hero < 6; ++hero) {
    engine::SceneObject& spot = runtime.CreateObject("HeroSpot_" + std::to_string(hero), &spawner);
    spot.set_position(layout::kCastle + layout::kHeroOnWall);
    heroes.positions[hero] = engine::HandleOf(spot);
  }
  return heroes;
}

void BuildKing(engine::Runtime& runtime) {
  engine::SceneObject& king = runtime.CreateObject("King_withTreasure");
  // Starts out of sight: a view 17.78 wide centred on x 0 ends at -8.89, while this sprite, 1.6
  // wide, reaches from -12.8 to -11.2.
  king.set_position({-12.0f, layout::kGroundY - 0.35f});
  auto& sprite = king.AddComponent<engine::Sprite>("props/king_with_treasure.svg", 1.6f);
  sprite.pivot = {0.5f, 0.0f};
  sprite.sorting_layer = 5;
  king.AddComponent<King_withTreasure>();
}

}  // namespace

void RegisterBattleTemplates(engine::Runtime& runtime) {
  RegisterHeroTemplates(runtime);
  RegisterEnemyTemplates(runtime);
  for (const char* name : kBackgrounds) {
    std::string lower(name);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    runtime.RegisterTemplate(
        std::string("Prefabs/Backgrounds/") + name,
        Background("backgrounds/" + lower + ".svg", "backgrounds/" + lower + "_sky.svg"));
  }
}

void BuildBattleScene(engine::Runtime& runtime, const GameSettings& settings) {
  // The load screen first: its created hook holds the clock before anything else starts.
  BuildLoadScreen(runtime);
  engine::Camera& camera = BuildCamera(runtime);
  runtime.CreateObject("Background").AddComponent<GameScene_background>();
  CastleObjects castle = BuildCastle(runtime);
  BuildGround(runtime);
  BuildKing(runtime);
  BuildBattleInput(runtime);
  BuildHeroSpots(runtime);
  auto& clock = runtime.CreateObject("BattleClock").AddComponent<Time_Handler>();
  HudObjects hud = BuildHud(runtime);
  BuildStaminaBar(runtime, *hud.canvas);
  BuildSpeedControl(runtime, *hud.canvas, settings.speed);
  BuildDamageNumbers(runtime, camera);
  engine::SceneObject& spawner = BuildEnemySpawner(runtime, nullptr);
  // Built before the pause screen, which takes a reference to this object's AudioPlayer.
  engine::SceneObject& music = BuildMusicBackground(runtime);
  PauseMenu& pause =
      BuildPauseScreen(runtime, *hud.canvas, *music.GetComponent<engine::AudioPlayer>());
  ResultsObjects results = BuildResults(runtime, clock);
  // The click handlers keep a handle instead of a reference, so a click after the menu is gone
  // does nothing.
  engine::Handle<PauseMenu> menu = engine::HandleOf(pause);
  results.restart->AddClickHandler([menu] {
    if (menu) menu->Restart();
  });
  results.menu->AddClickHandler([menu] {
    if (menu) menu->MainMenuDeath();
  });
  BackFromTutorial(BuildTutorial(runtime), pause);

  engine::SceneObject& holder = runtime.CreateObject("Data");
  auto& data = holder.AddComponent<Data>();
  // Zero or a negative setting leaves the health values Data starts with; a positive one replaces
  // them for every level.
  if (settings.castle_health > 0) data.castle_max_healt_array.fill(settings.castle_health);
  for (int level = 0; level < 7; ++level)
    data.castles[level] = engine::HandleOf(castle.levels[level]);
  data.CastleDestroy = engine::HandleOf(castle.destruction);
  data.after_death_menu = engine::HandleOf(results.screen);
  data.time_handler = engine::HandleOf(clock);
  data.textCastlHealth = engine::HandleOf(hud.castle_health);
  data.curr_diam_text = engine::HandleOf(hud.diamonds);
  // Without an audio system Lose_Sound is left unset and the rest of the scene is still built.
  if (auto* audio = runtime.FindSystem<engine::AudioSystem>())
    data.Lose_Sound = audio->FindClip(clip::kCastleDefeat);

  // Linked at the end because the castle is built before Data and the enemy spawner exist. The
  // pointer is used unchecked, so BuildCastle must put a CastleDestroyer on `destruction`.
  auto* destroyer = castle.destruction->GetComponent<CastleDestroyer>();
  destroyer->dat = engine::HandleOf(data);
  destroyer->EnemySpawner = engine::HandleOf(spawner);
}

}  // namespace gatehold::content
