/*
 * Checks cloud saving and loading from the request to the file on disk and the player's
 * preferences. A request signs in, opens a dialog of saved games and, once an entry is picked,
 * writes the record or restores it, then reports through a toast. Several installs share one
 * temporary cloud folder, each with its own version file per game, which lets the tests cover
 * conflicts, damage and cancellation. Files are planted and inspected with the JSON format object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app/JsonServiceFileFormat.h"
#include "content/ToastLine.h"
#include "game/menus/Shop_Canvas.h"
#include "game/services/CloudRecord.h"
#include "game/services/RestorePurchase.h"
#include "game/services/Toast.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/SavedGameFile.h"
#include "platform/services/ServiceFiles.h"
#include "platform/ui/Text.h"
#include "support/ServicesInstall.h"
#include "support/TempFolder.h"

namespace gatehold {
namespace {

using engine::SignInMode;
using testing::ServicesInstall;
namespace fs = std::filesystem;

const app::JsonServiceFileFormat kFiles;

// An install with the cloud save component of the menu scene.
struct Install : ServicesInstall {
  using ServicesInstall::ServicesInstall;
  // These initializers run after the ServicesInstall base is built, so runtime() can already be
  // used here. The constructor body then links the objects by handle.
  RestorePurchase& cloud = runtime().CreateObject("Cloud").AddComponent<RestorePurchase>();
  // The diamond screen's balance, which a load refreshes.
  engine::Text& diamond_label =
      runtime().CreateObject("DiamondLabel").AddComponent<engine::Text>("");
  Toast& toast = content::BuildToast(runtime());

  Install(const fs::path& cloud_folder, std::string id,
          std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {},
          SignInMode sign_in = SignInMode::kAccept)
      : ServicesInstall(cloud_folder, std::move(id), record, sign_in) {
    auto& shop = runtime().CreateObject("Shop").AddComponent<Shop_Canvas>();
    shop.diam_text = engine::HandleOf(diamond_label);
    cloud.shop_scr = engine::HandleOf(shop);
    cloud.toast = engine::HandleOf(toast);
  }

  // Save (0) or load (1) through the dialog, picking its first entry or making a new one.
  void Through(int n) {
    cloud.Restore(n);
    // Signing in and opening the dialog take several frames; tapping sooner would find no button.
    Frames(6);
    // With no saved game listed there is no SavedGame0, so a first save goes through Create.
    Tap(runtime().Find("SavedGame0") ? "SavedGame0" : "Create", 10);
  }
  // Advances the runtime in steps of 0.1 s, so minutes of play pass without a real wait.
  void PlayFor(double seconds) { runtime().RunSeconds(seconds, 0.1); }
};

// The folder is named after the game and the file after the install, so two installs saving
// "NewGame" leave two files side by side, to be resolved later.
fs::path VersionFile(const fs::path& cloud, const std::string& install) {
  return cloud / "saved-games" / engine::HexFileName("NewGame", 100) / (install + ".json");
}

// The log belongs to the fixture and outlives each Install, so counts add up when a test runs more
// than one.
struct CloudSave : ::testing::Test {
  testing::TempFolder folder;
  engine::log::Capture log;
};

// Installs take turns: one program runs at a time in a test process.
TEST_F(CloudSave, ASaveOnOneInstallLoadsOnAnotherWithItsOwnDeviceKeysKept) {
  {
    // The inner scope destroys this install before the next one is made.
    Install a(folder.path(), "aaaa",
              {{"Diamonds", 54321},
               {"OdiCheck", "Open"},
               {"MorganaCheck", "nope"},
               {"olaf_power", 6},
               {"fiona_weapon", 3},
               {"boom-boom_crit_chance", 9},
               {"HeroChoosen", 1}});
    a.Through(0);
    ASSERT_TRUE(fs::exists(VersionFile(folder.path(), "aaaa")));
    EXPECT_TRUE(log.Contains("Login Sucess"));
    EXPECT_EQ(a.toast.text(), "Saved to the cloud");
  }

  Install b(folder.path(), "bbbb",
            {{"HeroChoosen", 4},
             {"cur_power", "maximus_power"},
             {"Max_Points", 77},
             {"Diamonds", 1},
             {"FionaCheck", "Open"}});
  b.Through(1);
  EXPECT_EQ(b.record().GetInt("Diamonds"), 54321);
  EXPECT_EQ(b.record().GetString("OdiCheck"), "Open");
  // Install a never stored FionaCheck, so its record carries 0 and the load locks a hero that b
  // had open.
  EXPECT_EQ(b.record().GetString("FionaCheck"), "nope");
  EXPECT_EQ(b.record().GetString("MorganaCheck"), "nope");
  EXPECT_EQ(b.record().GetInt("olaf_power"), 6);
  EXPECT_EQ(b.record().GetInt("fiona_weapon"), 3);
  EXPECT_EQ(b.record().GetInt("boom-boom_crit_chance"), 9) << "kept as stored, outside 0..6";
  EXPECT_EQ(b.record().GetInt("HeroChoosen"), 4);
  EXPECT_EQ(b.record().GetString("cur_power"), "maximus_power");
  EXPECT_EQ(b.record().GetInt("Max_Points"), 77);
  // The label shows the loaded amount, not the 1 that b started with, so the load also refreshes
  // what is on screen.
  EXPECT_EQ(b.diamond_label.text, "54321");
  EXPECT_EQ(b.toast.text(), "Loaded from the cloud");
}

TEST_F(CloudSave, TheLongerPlayedOfTwoInstallsWinsWhicheverSavedLast) {
  // Both orders are run, since with one order alone a rule of "last save wins" could pass as well.
  for (bool longer_saves_first : {true, false}) {
    testing::TempFolder cloud;
    // Diamonds equal the seconds played, so the loaded balance tells which version won: 300 for
    // the longer, 90 for the shorter.
    auto play_and_save = [&](const char* id, int diamonds, double seconds) {
      Install install(cloud.path(), id, {{"Diamonds", diamonds}});
      install.PlayFor(seconds);
      install.Through(0);
    };
    if (longer_saves_first) {
      play_and_save("aaaa", 300, 300.0);
      play_and_save("bbbb", 90, 90.0);
    } else {
      play_and_save("bbbb", 90, 90.0);
      play_and_save("aaaa", 300, 300.0);
    }
    // The loading install has a third id and no save of its own, so it chooses between the other
    // two versions.
    Install fresh(cloud.path(), "cccc");
    fresh.Through(1);
    EXPECT_EQ(fresh.record().GetInt("Diamonds"), 300)
        << "longer saved first: " << longer_saves_first;
    EXPECT_FALSE(fs::exists(VersionFile(cloud.path(), "bbbb")))
        << "the shorter version is resolved away";
  }
}

TEST_F(CloudSave, PlayedTimeIsWholeSecondsOfRealTimeAndTheDescriptionSaysWhen) {
  Install a(folder.path(), "aaaa");
  a.services().SignIn([](bool) {});
  // With a failed status the empty metadata is not used; as save has not been set, the toast
  // speaks of loading.
  a.cloud.OnSavedGameOpened(engine::RequestStatus::kFailed, {});
  EXPECT_TRUE(log.Contains("Saved data opened "));
  EXPECT_EQ(a.toast.text(), "Loading failed");
  // Takes off the time already run, so the total comes to about 90.9 s. The saved value must then
  // be 90: fractions are cut off, not rounded up to 91.
  a.PlayFor(90.9 - a.runtime().clock().real_time());
  engine::SavedGameMetadata opened;
  opened.name = "NewGame";
  opened.open = true;
  // Picks the writing branch of the callback; the test calls it directly with hand-made metadata
  // and so skips the dialog.
  a.cloud.save = true;
  a.cloud.OnSavedGameOpened(engine::RequestStatus::kSuccess, opened);
  a.Frames(4);
  auto text = engine::ReadSmallFile(VersionFile(folder.path(), "aaaa"), 1 << 20);
  ASSERT_TRUE(text.has_value());
  auto game = kFiles.ReadSavedGame(*text);
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(game->played_seconds, 90);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // time after it open.
  EXPECT_EQ(game->description.rfind("Saved game at ", 0), 0u) << game->description;
  EXPECT_EQ(game->data.size(), 256u);
}

TEST_F(CloudSave, SignInRefusedOrCancelledLogsLoginFailedAndChangesNothing) {
  {
    Install refused(folder.path(), "aaaa", {{"Diamonds", 5}}, SignInMode::kRefuse);
    refused.cloud.Restore(0);
    refused.Frames(6);
    EXPECT_EQ(log.Count("Login failed"), 1);
    EXPECT_EQ(refused.toast.text(), "Sign-in failed");
    EXPECT_EQ(refused.runtime().Find("SavedGameDialog"), nullptr);
  }

  Install asked(folder.path(), "bbbb", {{"Diamonds", 5}}, SignInMode::kAsk);
  asked.cloud.Restore(1);
  // In kAsk mode sign-in waits for the player on a panel, so the frames only bring it up and the
  // tap below decides.
  asked.Frames(2);
  asked.Tap("Cancel");
  // One from the refused install above and one from this cancel, as both write to the same log.
  EXPECT_EQ(log.Count("Login failed"), 2);
  EXPECT_EQ(asked.runtime().Find("SignInPanel"), nullptr);
  EXPECT_FALSE(asked.services().IsSignedIn());
  EXPECT_EQ(asked.record().AllValues().size(), 1u);
  // Not even the folder is created when sign-in fails.
  EXPECT_FALSE(fs::exists(folder.path() / "saved-games"));

  asked.cloud.Restore(0);
  asked.Frames(2);
  asked.Tap("SignIn");
  EXPECT_TRUE(log.Contains("Login Sucess"));
  EXPECT_NE(asked.runtime().Find("SavedGameDialog"), nullptr) << "on to the dialog";
}

TEST_F(CloudSave, ADialogClosedDoesNothing) {
  Install a(folder.path(), "aaaa", {{"Diamonds", 5}});
  a.Through(0);  // a saved game to load from
  // The stored balance now differs from the saved one, so a stray load would bring back 5 and a
  // stray save would write 6.
  a.record().SetInt("Diamonds", 6);
  for (int n : {0, 1}) {
    a.cloud.Restore(n);
    a.Frames(4);
    a.Tap("Close", 10);
    EXPECT_EQ(a.runtime().Find("SavedGameDialog"), nullptr);
  }
  // This toast is left over from the first save; closing must not replace it.
  EXPECT_EQ(a.toast.text(), "Saved to the cloud")
      << "closing the dialog is the player's choice, no failure to tell";
  EXPECT_EQ(a.record().GetInt("Diamonds"), 6) << "nothing loaded";
  auto game =
      kFiles.ReadSavedGame(*engine::ReadSmallFile(VersionFile(folder.path(), "aaaa"), 1 << 20));
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(DecodeCloudRecord(game->data)->at(0), 5) << "nothing saved";
}

// Writes a version of "NewGame" as another install (or a damaged disk) could have left it.
void PlantVersion(const fs::path& cloud, const std::string& install, std::vector<uint8_t> data,
                  int64_t played = 1000) {
  // No install has saved yet when this runs, so the game's folder may not exist.
  fs::create_directories(VersionFile(cloud, install).parent_path());
  engine::SavedGameVersion game{"NewGame", "planted", played, 1, std::move(data)};
  // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
  ASSERT_TRUE(
      engine::WriteFileAtomically(VersionFile(cloud, install), kFiles.WriteSavedGame(game)));
}

TEST_F(CloudSave, EmptyRaggedAndDamagedSavedGamesWriteNothingAndCrashNothing) {
  const std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {
      {"Diamonds", 5}, {"olaf_power", 2}, {"HeroChoosen", 3}};
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    const char* toast;
  };
  // Zero bytes decode to a valid record with no elements, while 255 and 3 are not multiples of 4
  // and are refused. The two outcomes get different toasts.
  for (const Case& c :
       {Case{"no bytes", {}, "The cloud save is empty"},
        Case{"255 bytes", std::vector<uint8_t>(255, 1), "Cloud save damaged, not loaded"},
        Case{"3 bytes", {1, 2, 3}, "Cloud save damaged, not loaded"}}) {
    testing::TempFolder cloud;
    PlantVersion(cloud.path(), "ffff", c.data);
    Install a(cloud.path(), "aaaa", record);
    auto before = a.record().AllValues();
    a.Frames(1);  // the diamond screen shows its balance on its first frame
    // A marker that no balance could produce, to tell whether the load rewrote the label.
    a.diamond_label.text = "stale";
    a.Through(1);
    EXPECT_EQ(a.record().AllValues(), before) << c.what;
    // An empty record counts as a load: it changes no key but still refreshes the label to 5. A
    // damaged one stops earlier and leaves the marker.
    EXPECT_EQ(a.diamond_label.text, c.data.empty() ? "5" : "stale")
        << c.what << ": a load that restores refreshes the balance";
    EXPECT_EQ(a.toast.text(), c.toast) << c.what;
  }

  // Junk beside a good version: unreadable files, stray names, a folder where a file would be.
  testing::TempFolder cloud;
  std::vector<uint8_t> good(256, 0);
  // Element 0 is the diamonds, lowest byte first, so this one byte makes the balance 42.
  good[0] = 42;
  PlantVersion(cloud.path(), "ffff", good, 10);
  fs::path game_folder = VersionFile(cloud.path(), "ffff").parent_path();
  // JSON cut off before its closing brace; the reader must skip it and still use the good version
  // beside it.
  std::ofstream(game_folder / "eeee.json") << "{\"format\": 1, \"name\": \"NewGame\"";
  std::ofstream(game_folder / "dddd.json") << std::string(4096, '\xff');
  std::ofstream(game_folder / "..json") << "{}";
  std::ofstream(game_folder / "ffff.json.tmp-1-2") << "half a write";
  // The name ends in .json, but it is a directory and cannot be read as a file.
  fs::create_directories(game_folder / "cccc.json");
  fs::create_directories(cloud.path() / "saved-games" / "not-hex");
  std::ofstream(cloud.path() / "saved-games" / "4e6577") << "a file, not a folder";
  Install a(cloud.path(), "aaaa", record);
  a.Through(1);
  EXPECT_EQ(a.record().GetInt("Diamonds"), 42);
  // HeroChoosen is not in the record, so the device's 3 stays even though the load succeeds.
  EXPECT_EQ(a.record().GetInt("HeroChoosen"), 3);
  EXPECT_TRUE(log.Contains("skipping saved game file"));
}

TEST_F(CloudSave, TheDialogListsFiveSavedGamesWithTimesAndOffersCreateAndDelete) {
  for (int i = 1; i <= 7; ++i) {
    std::string name = "Slot " + std::to_string(i);
    fs::path file = folder.path() / "saved-games" / engine::HexFileName(name, 100) / "ffff.json";
    fs::create_directories(file.parent_path());
    // Played time is 60 x i + 5 seconds, so slot 7 has 425 s, shown as 7:05. The next field, i,
    // rises with the slot and makes slot 7 the latest.
    engine::SavedGameVersion game{name, "Saved game " + std::to_string(i), 60 * i + 5, i, {}};
    ASSERT_TRUE(engine::WriteFileAtomically(file, kFiles.WriteSavedGame(game)));
  }
  Install a(folder.path(), "aaaa");
  a.cloud.Restore(0);
  a.Frames(4);
  ASSERT_NE(a.runtime().Find("SavedGame4"), nullptr);
  // Entries count from 0, so SavedGame4 is the fifth and last; slots 7 down to 3 are listed and
  // slot 2 is left out.
  EXPECT_EQ(a.runtime().Find("SavedGame5"), nullptr) << "at most five";
  engine::SceneObject* title = a.runtime().Find("SavedGameDialog");
  ASSERT_NE(title, nullptr);
  std::vector<engine::Text*> texts;
  title->GetComponentsInChildren(texts);
  // Captures texts by reference, so the same check works again after the list is refilled below.
  auto shows = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](auto* t) { return t->text == text; });
  };
  EXPECT_TRUE(shows("Select saved game"));
  EXPECT_TRUE(shows("Saved game 7")) << "the latest first";
  EXPECT_TRUE(shows("Played 7:05"));
  EXPECT_FALSE(shows("Saved game 2"));

  a.Tap("Delete0");
  EXPECT_FALSE(fs::exists(folder.path() / "saved-games" / engine::HexFileName("Slot 7", 100)));
  // The dialog and its texts are looked up again, because pointers gathered before the deletion
  // may no longer be valid.
  title = a.runtime().Find("SavedGameDialog");
  ASSERT_NE(title, nullptr) << "the dialog stays, listing one more";
  texts.clear();
  title->GetComponentsInChildren(texts);
  EXPECT_FALSE(shows("Saved game 7"));
  EXPECT_TRUE(shows("Saved game 2"));

  // Create does not reuse a listed slot; it writes this install's version of "NewGame".
  a.Tap("Create", 10);
  EXPECT_TRUE(fs::exists(VersionFile(folder.path(), "aaaa"))) << "saved into NewGame";
}

}  // namespace
}  // namespace gatehold
