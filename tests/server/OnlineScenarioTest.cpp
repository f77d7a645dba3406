/*
 * Runs complete games against a live server on this machine and checks saved games, linked
 * devices, scores, and play without a reachable server. OnlineInstall builds a game on a data
 * folder, and that folder is what lasts: a later install on it finds the account key left by an
 * earlier one. The tests wait for answers through RunUntil and Await, which keep frames running
 * until a condition holds or time is up. One test starts no game and asks only which server a run
 * would use.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/BattleJournal.h"
#include "app/GameServicesSetup.h"
#include "content/Game.h"
#include "content/menu/GameServicesButtons.h"
#include "game/core/GameOptions.h"
#include "platform/DataDirectory.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Text.h"
#include "server/ServerFixture.h"
#include "support/ProgramRuns.h"
#include "support/TapButton.h"
#include "support/TestLaunch.h"

namespace gatehold::server {
namespace {

namespace fs = std::filesystem;

// The whole game at 1280 x 720 on a data folder of its own, its game services on a server.
struct OnlineInstall {
  testing::TestLaunch launch;

  // An empty server leaves the game on this device alone. The record given here is held in memory,
  // apart from the data folder, so a second install on one folder starts with only the entries
  // passed to it.
  OnlineInstall(const fs::path& data, const std::string& server,
                std::initializer_list<engine::MemoryPreferenceStore::Entry> record,
                const std::string& link_code = "")
      : launch(record) {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    launch.runtime().FindSystem<engine::Input>()->SetScreenSize(1280, 720);
    app::ProgramOptions options;
    options.services = server;
    options.link_code = link_code;
    options.sign_in = "ask";
    launch.runtime().AddSystem<engine::LocalGameServices>(launch.runtime(),
                                                          app::GameServicesOptions(options, data),
                                                          app::GameServicesAccount(options, data));
    content::InstallGame(launch.runtime(), {.render_sounds = false});
    launch.Frames(3);
  }
  engine::Runtime& runtime() { return launch.runtime(); }
  void Tap(std::string_view name) { testing::TapButton(runtime(), name, 2); }
  // Frames go on while the server answers, as they do in the game.
  bool RunUntil(const std::function<bool()>& done) {
    // A steady clock is used so that a change of the system time cannot shorten or stretch the two
    // minutes. done is tested before the first frame, so a condition that already holds costs no
    // waiting.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      runtime().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets the game act on the result, such as showing a new panel, before the test taps or reads
    // anything.
    runtime().RunFrames(4);
    return true;
  }
  bool RunUntilShown(std::string_view name) {
    return RunUntil([&] { return runtime().Find(name) != nullptr; });
  }
  engine::ServiceAccount& account() {
    return runtime().FindSystem<engine::LocalGameServices>()->account();
  }
  // Waits, frames going on, for an answer of the account.
  template <typename T, typename Ask>
  std::optional<T> Await(Ask ask) {
    // The outer optional tells whether an answer came, the inner one what it was. An account that
    // answers with nothing therefore ends the wait at once; to the caller it looks the same as a
    // timeout.
    std::optional<std::optional<T>> answer;
    ask([&](std::optional<T> got) { answer = std::move(got); });
    return RunUntil([&] { return answer.has_value(); }) ? *answer : std::nullopt;
  }
};

fs::path KeyFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(engine::kServerAccountFileName))
      return entry.path();
  return {};
}

// What the game services and the server said, for a failure's message.
std::string ServiceLines(const engine::log::Capture& log) {
  std::string lines;
  for (const auto& line : log.Lines()) {
    if (line.text.find("services") != std::string::npos ||
        line.text.find("Server") != std::string::npos ||
        line.text.find("Score") != std::string::npos)
      lines += line.text + "\n";
  }
  return lines;
}

// Each install lives in a block of its own, so it is gone before the next one opens on the same
// folder. Values needed later, such as the code, the saved game and the best score, are declared
// outside the blocks.
TEST(OnlineScenario, TwoDevicesLinkedByACodeShareOneSavedGameAndOneBoardEntry) {
  engine::log::SetConsoleEnabled(false);
  engine::log::Capture log;
  LiveServer server;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  testing::TempFolder first_device, second_device;

  // A battle played to its defeat keeps the recording of the best score it set.
  app::ProgramOptions battle = testing::HeadlessBattle(7, 900.0, first_device.path(), true);
  ASSERT_EQ(testing::Play(battle), 0);
  ASSERT_TRUE(fs::exists(app::BestBattlePath(first_device.path())));

  std::string code;
  {
    OnlineInstall a(first_device.path(), url, {{"Diamonds", 24680}, {"OdiCheck", "Open"}});
    a.Tap("SaveButton");
    a.Tap("SignIn");  // the player agrees; the account is made on the server
    ASSERT_TRUE(a.RunUntilShown("Create")) << ServiceLines(log);
    a.Tap("Create");
    ASSERT_TRUE(a.RunUntil([&] { return server.SavedGameCount() == 1; }));
    auto link = a.Await<engine::DeviceLinkCode>(
        [&](auto done) { a.account().MakeLinkCode(std::move(done)); });
    ASSERT_TRUE(link) << ServiceLines(log);
    code = link->code;
  }
  // The key stays beside the record, for its owner's eyes only.
  const fs::path first_key = KeyFile(first_device.path());
  ASSERT_FALSE(first_key.empty());
  // The struct keyword is needed because the function stat hides the type of the same name.
  struct stat info {};
  ASSERT_EQ(stat(first_key.c_str(), &info), 0);
  // The mask drops the file type bits; 0600 is read and write for the owner and nothing for
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The second device takes the first one's account with the code, and a key of its own.
  std::vector<engine::SavedGameVersion> seen_by_second;  // one saved game, as the first left it
  {
    // The code is passed in two groups, as the options screen shows it: ABCDEFGH would go in as
    // ABCD EFGH.
    OnlineInstall b(second_device.path(), url, {{"Diamonds", 3}},
                    code.substr(0, 4) + " " + code.substr(4));
    b.Tap("LoadButton");
    b.Tap("SignIn");
    ASSERT_TRUE(b.RunUntilShown("SavedGame0")) << ServiceLines(log);
    b.Tap("SavedGame0");
    ASSERT_TRUE(b.RunUntil([&] { return b.launch.record().GetInt("Diamonds") == 24680; }));
    EXPECT_EQ(b.launch.record().GetString("OdiCheck"), "Open");
    // A longer game written here wins over a shorter one the first device writes after it.
    auto games = b.Await<std::vector<engine::SavedGameVersion>>(
        [&](auto done) { b.account().SavedGames(std::move(done)); });
    ASSERT_TRUE(games && games->size() == 1u);
    // The copy claims 60 more played seconds and carries recognisable data, while seen_by_second
    // keeps the version as it was read. The first device later commits that one with other data,
    // so it is written last but is 60 seconds shorter.
    engine::SavedGameVersion longer = games->front();
    longer.played_seconds += 60;
    longer.data = {1, 2, 3};
    bool written = false;
    b.account().Commit(longer, [&](bool ok) { written = ok; });
    // written turns true only on success, so a refused commit ends as a timeout.
    ASSERT_TRUE(b.RunUntil([&] { return written; }));
    seen_by_second = *games;
  }
  const fs::path second_key = KeyFile(second_device.path());
  ASSERT_FALSE(second_key.empty());
  EXPECT_NE(*engine::ReadSmallFile(second_key, 4096), *engine::ReadSmallFile(first_key, 4096));

  int64_t best = 0;
  {
    // Back on the first device, on its own key, whose record holds the battle's best score.
    best = engine::SqlitePreferenceStore::Open(first_device.path() / engine::kPreferenceFileName)
               ->GetInt("Max_Points");
    OnlineInstall a(first_device.path(), url, {});
    ASSERT_GT(best, 0);
    // The install's record starts empty, so the score is carried over from the database the battle
    // wrote.
    a.launch.record().SetInt("Max_Points", static_cast<int>(best));
    auto* services = a.runtime().FindSystem<engine::LocalGameServices>();
    // This asks for sign-in, and the tap on SignIn then agrees to it. The callback is empty
    // because IsSignedIn is what the test watches.
    services->SignIn([](bool) {});
    a.Tap("SignIn");
    ASSERT_TRUE(a.RunUntil([&] { return services->IsSignedIn(); }));
    engine::SavedGameVersion shorter = seen_by_second.front();
    shorter.data = {4, 5, 6};
    bool written = false;
    a.account().Commit(shorter, [&](bool ok) { written = ok; });
    ASSERT_TRUE(a.RunUntil([&] { return written; }));
    auto opened = a.Await<engine::SavedGameVersion>(
        [&](auto done) { a.account().Open(shorter.name, std::move(done)); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->data, (std::vector<uint8_t>{1, 2, 3}))
        << "the longest played version is kept, not the latest written";
    // The server refuses a score without a recording, which is why the battle was played in this
    // folder at the start.
    a.Tap("AccountButton");
    a.Tap("PostScore");
    ASSERT_TRUE(a.RunUntil([&] { return server.store().PostCount(content::kLeaderboardId) == 1; }))
        << ServiceLines(log);
  }
  {
    OnlineInstall b(second_device.path(), url, {});
    auto board = b.Await<std::vector<engine::ScoreEntry>>(
        [&](auto done) { b.account().Scores(content::kLeaderboardId, std::move(done)); });
    ASSERT_TRUE(board && board->size() == 1u) << "one account, one entry";
    EXPECT_EQ(board->front().score, best);
  }
  EXPECT_EQ(server.SavedGameCount(), 1) << "the open kept one version";
}

// The options' entry, as a player uses it: a server's address typed and used, a link code
// shown, and back to this device alone; the choice kept in the record.
TEST(OnlineScenario, TheOptionsEntrySwitchesToAServerShowsALinkCodeAndGoesBackOffline) {
  engine::log::SetConsoleEnabled(false);
  engine::log::Capture log;
  LiveServer server;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  testing::TempFolder data;
  OnlineInstall a(data.path(), "", {});
  // A missing object or one without a text yields (none), so a comparison fails with a readable
  // value instead of a null pointer.
  auto text_of = [&](std::string_view name) {
    engine::SceneObject* object = a.runtime().Find(name);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(none)");
  };
  auto type = [&](std::string_view field, std::string_view text) {
    a.Tap(field);
    auto* input = a.runtime().FindSystem<engine::Input>();
    // The field shows its cursor as a bar, so text that starts with the bar has nothing left
    // before it: ab| becomes a|, then |. Press and release go into separate frames so that each
    // backspace counts as a new press.
    while (!text_of(std::string(field) + "Text").starts_with("|")) {  // emptied
      input->InjectKey(engine::Key::kBackspace, true);
      a.runtime().RunFrames(1);
      input->InjectKey(engine::Key::kBackspace, false);
      a.runtime().RunFrames(1);
    }
    input->InjectText(text);
    a.runtime().RunFrames(2);
  };
  a.Tap("OptionsButton");
  EXPECT_EQ(text_of("GameServicesName"), "Offline (this device)");
  a.Tap("GameServices");
  ASSERT_NE(a.runtime().Find("GameServicesBoard"), nullptr);

  type("Address", "ftp://127.0.0.1");
  a.Tap("Connect");
  EXPECT_NE(text_of("Hint").find("https://"), std::string::npos) << text_of("Hint");
  EXPECT_EQ(a.account().Server(), "");

  type("Address", url);
  a.Tap("Connect");
  EXPECT_EQ(a.account().Server(), url);
  EXPECT_EQ(a.launch.record().GetString(option_keys::kGameServer), url);
  EXPECT_EQ(text_of("Status"), "Online: 127.0.0.1:" + std::to_string(server.port()));

  a.Tap("ShowLinkCode");  // the account is made on the server for it
  // Nine characters are two groups of four and the space between them, at index 4.
  ASSERT_TRUE(a.RunUntil([&] { return text_of("LinkCode").size() == 9; })) << ServiceLines(log);
  EXPECT_EQ(text_of("LinkCode")[4], ' ');

  a.Tap("PlayOffline");
  EXPECT_EQ(a.account().Server(), "");
  EXPECT_EQ(a.launch.record().GetString(option_keys::kGameServer), "");
  a.Tap("ServicesBack");
  EXPECT_EQ(text_of("GameServicesName"), "Offline (this device)");
}

TEST(OnlineScenario, TheServerOfARunIsTheCommandLinesThenTheRecordsAndNoneForAReplay) {
  engine::log::SetConsoleEnabled(false);
  engine::MemoryPreferenceStore record;
  record.SetString(option_keys::kGameServer, "https://kept.example");
  app::ProgramOptions options;
  EXPECT_EQ(app::GameServer(options, record), "https://kept.example");
  options.services = "https://given.example";
  EXPECT_EQ(app::GameServer(options, record), "https://given.example");
  // Cleared so that the replay alone decides; the record still names a server, and the replay
  // overrides that.
  options.services.clear();
  options.replay = "battle.jsonl";
  EXPECT_EQ(app::GameServer(options, record), "") << "a replay plays on no server";
  options.replay.clear();
  record.SetString(option_keys::kGameServer, "javascript:alert(1)");
  EXPECT_EQ(app::GameServer(options, record), "") << "a damaged record plays on this device";
}

TEST(OnlineScenario, WithoutItsServerTheGamePlaysOnAndSaysSoOnce) {
  testing::TempFolder data;
  engine::log::Capture log;
  engine::log::SetConsoleEnabled(false);
  // Nothing is expected to listen on port 1, so connecting fails.
  OnlineInstall a(data.path(), "http://127.0.0.1:1", {{"Diamonds", 10}});
  for (int attempt = 0; attempt < 2; ++attempt) {
    a.Tap("SaveButton");
    a.Tap("SignIn");
    ASSERT_TRUE(a.RunUntil([&] { return log.Count("cannot be reached") >= 1; }));
    // On the second pass the count is already 1 and RunUntil returns almost at once, so these
    // frames are what give a second message the time to appear.
    a.runtime().RunFrames(30);
  }
  EXPECT_EQ(log.Count("cannot be reached"), 1);
  EXPECT_EQ(a.launch.record().GetInt("Diamonds"), 10);
}

}  // namespace
}  // namespace gatehold::server
