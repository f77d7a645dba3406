/*
 * Runs the whole game from its menu and carries saved games from one install to another through a
 * shared folder. An Install joins a runtime, a player record of its own and a LocalGameServices;
 * two of them given the same folder act as two devices, and the folder is the only thing they
 * share. The tests tap the menu's buttons by name and wait some frames for the service to answer,
 * then read the record of the install that loaded. The last test photographs the panels instead,
 * and it alone opens a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameServicesSetup.h"
#include "content/Game.h"
#include "content/menu/GameServicesButtons.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/services/LocalGameServices.h"
#include "support/GameServiceFiles.h"
#include "support/TapButton.h"
#include "support/TempFolder.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using testing::TapButton;

// One install of the whole game at 1280 x 720, as the program builds it, with its own player
// record and the shared service folder; with a window when it is to be photographed.
struct Install {
  // Declared before the launch so that it is destroyed after it: the runtime is given a bare
  // pointer to this window.
  std::unique_ptr<engine::Window> window;
  testing::TestLaunch launch;
  engine::LocalGameServices* services = nullptr;

  // Sets the service up to ask before signing in, so tests using this constructor must tap SignIn
  // before they reach the saved games. Answers take two frames.
  Install(const fs::path& cloud, std::string id,
          std::initializer_list<engine::MemoryPreferenceStore::Entry> record, bool photographed)
      : Install(engine::LocalGameServicesOptions{.folder = cloud,
                                                 .install_id = std::move(id),
                                                 .player_name = "Ada",
                                                 .file_format = testing::GameServiceFiles(),
                                                 .player_picture = "",
                                                 .sign_in = engine::SignInMode::kAsk,
                                                 .latency_frames = 2,
                                                 .server_account = nullptr},
                record, photographed) {}
  // Takes finished options, so a test can pass on what the program itself works out from its
  // command line. The window stays null unless pictures are wanted.
  Install(engine::LocalGameServicesOptions options,
          std::initializer_list<engine::MemoryPreferenceStore::Entry> record, bool photographed)
      : window(photographed ? engine::Window::Open({.width = 1280, .height = 720, .headless = true})
                            : nullptr),
        launch(record) {
    engine::InstallServices(launch.runtime(), window.get(), engine::AudioOutput::kSilent);
    // Set by hand so that the input has the same size with and without a window.
    launch.runtime().FindSystem<engine::Input>()->SetScreenSize(1280, 720);
    // Added before the game is installed, so the service is there when the menu starts.
    services = &launch.runtime().AddSystem<engine::LocalGameServices>(launch.runtime(),
                                                                      std::move(options));
    content::InstallGame(launch.runtime(), {.render_sounds = false});
    launch.Frames(3);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  // Six frames outlast the two-frame latency chosen above, so the answer to one tap has come
  // before the next tap.
  void Tap(std::string_view name, int frames_after = 6) {
    TapButton(runtime(), name, frames_after);
  }
  // Saved when GATEHOLD_SCREENSHOT_DIR names a folder; checked to be written either way.
  void Photograph(const fs::path& scratch, const std::string& name) {
    // Needs an install made with photographed set. A failed ASSERT leaves only this function; the
    // calling test goes on.
    ASSERT_TRUE(window);
    // One more frame, so the picture shows the state after the last tap.
    runtime().RunFrames(1);
    const char* folder = std::getenv("GATEHOLD_SCREENSHOT_DIR");
    fs::path file = (folder && *folder ? fs::path(folder) : scratch) / (name + ".png");
    ASSERT_TRUE(window->SaveScreenshot(file.string())) << file;
    // A blank picture of this size usually compresses to far less, so the limit also catches an
    // empty frame.
    EXPECT_GT(fs::file_size(file), 10000u) << file;
  }
};

TEST(CloudSaveScenario, SavedOnOneInstallFromTheMenuAndLoadedOnAnother) {
  testing::TempFolder cloud;
  {
    // The inner block ends A before B begins, so B can know only what reached the folder.
    Install a(cloud.path(), "aaaa",
              {{"Diamonds", 24680},
               {"OdiCheck", "Open"},
               {"MaximusCheck", "Open"},
               {"olaf_power", 2},
               {"odi_crit_chance", 5},
               {"maximus_weapon", 6},
               {"HeroChoosen", 4}},
              false);
    a.Tap("SaveButton");
    a.Tap("SignIn");      // the account asks first
    a.Tap("Create", 10);  // a fresh service folder lists nothing yet
    EXPECT_EQ(a.runtime().Find("SavedGameDialog"), nullptr);
  }
  // B's values differ from A's wherever both have one, so each result tells its origin: 24680
  // diamonds came from the save, while hero 1 is B's own and not A's 4.
  Install b(cloud.path(), "bbbb",
            {{"Diamonds", 3}, {"HeroChoosen", 1}, {"cur_weapon", "odi_weapon"}, {"Max_Points", 9}},
            false);
  b.Tap("LoadButton");
  b.Tap("SignIn");
  ASSERT_NE(b.runtime().Find("SavedGame0"), nullptr) << "A's saved game is listed";
  b.Tap("SavedGame0", 10);
  auto& record = b.launch.record();
  EXPECT_EQ(record.GetInt("Diamonds"), 24680);
  EXPECT_EQ(record.GetString("OdiCheck"), "Open");
  EXPECT_EQ(record.GetString("MaximusCheck"), "Open");
  EXPECT_EQ(record.GetString("FionaCheck"), "nope");
  EXPECT_EQ(record.GetInt("olaf_power"), 2);
  EXPECT_EQ(record.GetInt("odi_crit_chance"), 5);
  EXPECT_EQ(record.GetInt("maximus_weapon"), 6);
  EXPECT_EQ(record.GetInt("HeroChoosen"), 1) << "the device's own";
  EXPECT_EQ(record.GetString("cur_weapon"), "odi_weapon");
  EXPECT_EQ(record.GetInt("Max_Points"), 9);
}

// Two installs as the program sets them up: each its own --data-dir, both one --cloud-dir.
TEST(CloudSaveScenario, TwoDataFoldersShareOneCloudFolderAndTheLongerPlayedSaveWins) {
  testing::TempFolder cloud, data_a, data_b, data_c;
  app::ProgramOptions options;
  options.cloud_dir = cloud.path().string();
  options.sign_in = "accept";
  auto save_after = [&](const testing::TempFolder& data, int diamonds, double seconds) {
    // The install lives for one call, so the two players never run at once.
    Install install(app::GameServicesOptions(options, data.path()), {{"Diamonds", diamonds}},
                    false);
    install.runtime().RunSeconds(seconds, 0.25);
    install.Tap("SaveButton");
    // The first call finds no saved game and creates one. The second finds that one and saves over
    // it, which makes the two play times, 400 s and 60 s, compete for the same entry.
    install.Tap(install.runtime().Find("SavedGame0") ? "SavedGame0" : "Create", 10);
  };
  save_after(data_a, 7000, 400.0);
  save_after(data_b, 12, 60.0);  // later, but shorter
  EXPECT_NE(engine::LoadInstallId(data_a.path()), engine::LoadInstallId(data_b.path()));

  // A third data folder and an empty record: the 7000 diamonds can come only from the cloud
  // folder.
  Install fresh(app::GameServicesOptions(options, data_c.path()), {}, false);
  fresh.Tap("LoadButton");
  fresh.Tap("SavedGame0", 10);
  EXPECT_EQ(fresh.launch.record().GetInt("Diamonds"), 7000);
}

TEST(CloudSaveScenario, ThePanelsAtTheReferenceSize) {
  testing::TempFolder cloud;
  testing::TempFolder scratch;
  {
    Install a(cloud.path(), "aaaa", {{"Diamonds", 500}}, false);
    a.runtime().RunSeconds(754.0, 0.5);
    a.Tap("SaveButton");
    a.Tap("SignIn");
    a.Tap("Create", 10);
  }
  // A third install's save and scores are written straight into the folder without running a game,
  // and before B starts, so that B has more than one player's entries to show.
  engine::ServiceFolder other = testing::GameServiceFolder(cloud.path(), "cccc");
  other.Write({"Saved game 1", "Saved game at Mon Dec 21 09:12:40 2026", 3725, 1, {}});
  other.Report(content::kLeaderboardId, "Brunhild", 1250);
  other.Report(content::kLeaderboardId, "Cedric", 430);

  Install b(cloud.path(), "bbbb", {}, true);
  b.Photograph(scratch.path(), "main_menu");
  // The signed-out panel has to be photographed before the SignIn tap below; afterwards the same
  // button opens the signed-in one.
  b.Tap("AccountButton", 3);
  b.Photograph(scratch.path(), "sign_in_panel_signed_out");
  b.Tap("Back");
  b.Tap("LoadButton");
  b.Photograph(scratch.path(), "sign_in");
  b.Tap("SignIn");
  b.Photograph(scratch.path(), "saved_game_dialog");
  b.Tap("Close");
  b.Tap("AccountButton", 3);
  b.Photograph(scratch.path(), "sign_in_panel");
  b.Tap("PostScore");
  b.Photograph(scratch.path(), "score_posted");
  b.Tap("Back");
  b.Tap("LeaderboardButton", 3);
  b.Photograph(scratch.path(), "leaderboard");
}

}  // namespace
}  // namespace gatehold
