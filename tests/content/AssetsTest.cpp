/*
 * Checks the SVG pictures on disk against what the game shows. AssetPictures lists the folder and
 * feeds all three tests: each picture is rendered at two sizes, compared both ways with the names
 * found on live objects, and matched against the globs of the web page's second package.
 * CollectPictures reads those names off a runtime's components, so a test has to build scenes and
 * run frames before it collects. Names stay relative to the asset folder with forward slashes,
 * which lets names from disk, components and globs be compared as plain strings.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "content/Game.h"
#include "content/GameServicesLook.h"
#include "content/battle/EnemyTemplates.h"
#include "content/battle/Heroes.h"
#include "content/menu/MenuArt.h"
#include "game/core/CastleLoader.h"
#include "platform/AssetDirectory.h"
#include "platform/Services.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;

const fs::path& AssetFolder() {
  // Looked up on the first call and kept for the rest of the process, so the reference handed out
  // stays valid.
  static const fs::path folder = engine::FindAssetDirectory();
  return folder;
}

std::vector<std::string> AssetPictures() {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(AssetFolder())) {
    // The comparison is exact: a file ending in ".SVG" is passed over.
    if (entry.path().extension() == ".svg")
      found.push_back(fs::relative(entry.path(), AssetFolder()).generic_string());
  }
  // A directory iterator promises no order; sorting makes failures come out in the same order
  // everywhere.
  std::sort(found.begin(), found.end());
  return found;
}

// Whether a surface shows anything: some pixel not fully transparent.
bool ShowsSomething(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion counts as showing nothing, so the caller's expectation fails instead of
  // passing unnoticed.
  if (!rgba) return false;
  bool seen = false;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  // RGBA32 puts alpha in the fourth byte of a pixel on any byte order, hence the + 3. Rows are
  // stepped by pitch, which may be wider than w * 4: with a pitch of 192, pixel x = 2, y = 1 has
  // its alpha at 192 + 8 + 3 = 203.
  for (int y = 0; y < rgba->h && !seen; ++y)
    for (int x = 0; x < rgba->w && !seen; ++x) seen = pixels[y * rgba->pitch + x * 4 + 3] > 0;
  SDL_FreeSurface(rgba);
  return seen;
}

TEST(Assets, EveryPictureLoadsAtTwoSizes) {
  std::vector<std::string> pictures = AssetPictures();
  // Guards the loop below: with a wrong or empty folder it would check nothing and still pass.
  ASSERT_GT(pictures.size(), 100u);
  for (const std::string& picture : pictures) {
    for (int size : {48, 512}) {
      std::string path = (AssetFolder() / picture).string();
      SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
      ASSERT_NE(file, nullptr) << picture;
      SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, size, size);
      // The loader leaves the stream open, so the test closes it, and does so before the assertion
      // that may leave the function.
      SDL_RWclose(file);
      ASSERT_NE(surface, nullptr) << picture << " at " << size << ": " << IMG_GetError();
      EXPECT_TRUE(ShowsSomething(surface)) << picture << " draws nothing at " << size;
      SDL_FreeSurface(surface);
    }
  }
}

// Pictures that belong to parts of the game still to come: the menus (hero carousel, upgrade
// menu, diamond screen).
bool AwaitedByAPartToCome(const std::string& picture) {
  static const char* kAwaited[] = {
      "ui/icon_",      "ui/stat_",  "ui/level_",    "ui/lock.svg",
      "ui/unlock.svg", "ui/arrow_", "ui/video.svg", "ui/button_pressed.svg"};
  // rfind with position 0 tries only the start of the name, so "ui/icon_" stands for a whole
  // family while a full name such as "ui/lock.svg" stands for one file.
  for (const char* prefix : kAwaited)
    if (picture.rfind(prefix, 0) == 0) return true;
  return false;
}

// The pictures that the objects of the runtime, active or not, show now.
void CollectPictures(engine::Runtime& runtime, std::set<std::string>& used) {
  for (auto* sprite : runtime.FindObjectsOfType<engine::Sprite>(true)) used.insert(sprite->picture);
  for (auto* image : runtime.FindObjectsOfType<engine::Image>(true)) used.insert(image->picture);
  for (auto* button : runtime.FindObjectsOfType<engine::Button>(true)) used.insert(button->picture);
  for (auto* loader : runtime.FindObjectsOfType<CastleLoader>(true)) used.insert(loader->path);
}

// Gathers names into `used` from both scenes, the templates and the service panels, then compares
// in both directions: a file nobody uses fails, and so does a name without a file.
TEST(Assets, EveryPictureIsUsedByTheGame) {
  testing::TestLaunch launch({{"Tutorial", "was_showed"}});
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  content::InstallGame(runtime, {.start_scene = 0, .render_sounds = false});
  std::set<std::string> used;
  auto collect = [&] { CollectPictures(runtime, used); };
  // Whatever the animations show, at a few moments of every state.
  auto animate = [&] {
    for (auto* animator : runtime.FindObjectsOfType<engine::Animator>(true)) {
      if (!animator->controller()) continue;
      // Either pointer may be null, when the animator has no such child or the child has no
      // sprite; both are handed to the state as they are.
      engine::SceneObject* figure = animator->object().FindChild(animator->controller()->figure());
      engine::Sprite* picture = figure ? figure->GetComponent<engine::Sprite>() : nullptr;
      for (const auto& layer : animator->controller()->layers())
        for (const auto& state : layer.states) {
          if (!state.show) continue;
          // Each moment is given both as time and as a fraction: in a state of length 2, t = 0.3
          // becomes 0.6. The last one, 0.99, stays just short of the end.
          for (float t : {0.0f, 0.3f, 0.6f, 0.99f}) {
            state.show({animator->object(), state.name, t * state.length, t, figure, picture});
            // Collected after every pose, since the next one may put another picture on the same
            // sprite.
            collect();
          }
        }
    }
  };
  for (int scene : {0, 1}) {
    runtime.LoadScene(scene);
    // The frames let the scene come up before its objects are searched, and collecting happens
    // inside the loop while that scene is the loaded one.
    launch.Frames(2);
    collect();
    animate();
  }
  for (int hero = 0; hero < 6; ++hero)
    for (int level = 0; level < 7; ++level)
      runtime.MakeFromTemplate(content::HeroTemplatePath(hero, level));
  for (std::string_view path : content::kMeleeEnemyTemplates) runtime.MakeFromTemplate(path);
  for (const char* background : {"Autumn", "Summer", "Winter"})
    runtime.MakeFromTemplate(std::string("Prefabs/Backgrounds/") + background);
  // The templates get a frame to run, so that pictures they set on starting are counted too.
  launch.Frames(1);
  collect();
  animate();
  // The game-services panels are the client's, dressed in these.
  engine::ServicePanelStyle services = content::GameServicesStyle();
  for (const std::string& picture : {services.panel_picture, services.button_picture,
                                     services.close_picture, services.delete_picture})
    used.insert(picture);

  for (const std::string& picture : AssetPictures()) {
    if (AwaitedByAPartToCome(picture)) continue;
    EXPECT_TRUE(used.count(picture)) << picture << " is used by nothing";
  }
  for (const std::string& picture : used) {
    // An empty name belongs to a component without a picture, so there is no file to look for.
    if (picture.empty()) continue;
    EXPECT_TRUE(fs::exists(AssetFolder() / picture)) << picture << " is missing";
  }
}

// The web page's second package (web/battle-pictures.txt): globs under the asset folder, and
// lines starting with ! that keep pictures out of it again.
std::set<std::string> LatePictures() {
  // If the list cannot be opened the result is an empty set, which the size check in the test
  // below turns into a failure.
  std::ifstream list(std::string(GATEHOLD_TESTS_DIR) + "/../web/battle-pictures.txt");
  std::set<std::string> late;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    bool keep = line[0] == '!';
    std::string glob = keep ? line.substr(1) : line;
    for (const std::string& picture : AssetPictures()) {
      if (fnmatch(glob.c_str(), picture.c_str(), FNM_PATHNAME) != 0) continue;
      if (keep) {
        // Lines act in file order, so a ! line removes only what earlier lines added, and a later
        // glob can bring it back.
        late.erase(picture);
      } else {
        late.insert(picture);
      }
    }
  }
  return late;
}

// The menu starts before the battle's pictures have come: nothing it may show is among them.
TEST(Assets, TheMenuShowsNoPictureOfTheBattlesPackage) {
  std::set<std::string> late = LatePictures();
  ASSERT_GT(late.size(), 20u);
  // Run once with an empty record and once with the tutorial seen and plenty of diamonds, as the
  // menu may show different things for each.
  for (bool fresh : {true, false}) {
    testing::TestLaunch launch(fresh ? std::initializer_list<engine::MemoryPreferenceStore::Entry>{}
                                     : std::initializer_list<engine::MemoryPreferenceStore::Entry>{
                                           {"Tutorial", "was_showed"}, {"Diamonds", "900000"}});
    engine::Runtime& runtime = launch.runtime();
    engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
    content::InstallGame(runtime, {.start_scene = 0, .render_sounds = false});
    launch.Frames(2);
    std::set<std::string> shown;
    CollectPictures(runtime, shown);
    // The rewarded video's showcase, played over the menu.
    auto* ads = runtime.FindSystem<engine::LocalAdvertising>();
    ASSERT_NE(ads, nullptr);
    shown.insert({ads->showcase().backdrop, ads->showcase().button_picture});
    for (const auto& slide : ads->showcase().slides) shown.insert(slide.picture);
    // What the menu's screens switch to: every hero at every level, its icon and its weapon.
    for (int hero = 0; hero < static_cast<int>(content::menu::kHeroArt.size()); ++hero) {
      for (int level = 0; level < 7; ++level) shown.insert(content::menu::HeroPicture(hero, level));
      shown.insert(content::menu::HeroIcon(hero));
      shown.insert(content::menu::WeaponPicture(hero));
    }
    // Keeps the loop below from passing merely because hardly any names were gathered.
    EXPECT_GT(shown.size(), 40u);
    for (const std::string& picture : shown) {
      EXPECT_FALSE(late.count(picture)) << picture << " is shown by the menu";
    }
  }
}

}  // namespace
}  // namespace gatehold
