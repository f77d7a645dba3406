#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/BattleJournal.h"
#include "app/FrameLoop.h"
#include "app/InputRecorder.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "content/Game.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "support/ProgramRuns.h"
#include "support/TempFolder.h"
#include "support/TestLaunch.h"

namespace gatehold::app {
namespace {

using testing::HeadlessBattle;
using testing::Lines;
using testing::Play;
using testing::WriteLines;

namespace fs = std::filesystem;

int StoredInt(const fs::path& data, std::string_view key) {
  return engine::SqlitePreferenceStore::Open(engine::PreferenceFile(data))->GetInt(key);
}

// A battle from its load screen, its journal synced on a player's clock that runs with the frames
// (as at 1x in a window) or stands still (as headless, where a battle takes no time at all).
struct JournalledBattle {
  testing::TempFolder folder;
  testing::TestLaunch launch{{{"Tutorial", "was_showed"}}};
  engine::Runtime& runtime = launch.runtime();
  fs::path path = JournalPath(folder.path());
  BattleJournal* journal = nullptr;
  engine::Input* input = nullptr;
  int frames_before_battle = 0;

  explicit JournalledBattle(bool clock_runs_with_frames) {
    engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
    input = runtime.FindSystem<engine::Input>();
    std::vector<std::unique_ptr<RecordingOutput>> outputs;
    outputs.push_back(std::make_unique<BattleJournal>(runtime, *input, path, false));
    auto& recorder =
        runtime.AddSystem<InputRecorder>(runtime, *input, RecordingHeader{}, std::move(outputs));
    journal = recorder.FindOutput<BattleJournal>();
    journal->set_player_clock([this, clock_runs_with_frames] {
      return clock_runs_with_frames ? runtime.clock().real_time() : 100.0;
    });
    content::InstallGame(runtime, {.start_scene = 1, .render_sounds = false});
    while (!CurrentRun(runtime).battle && frames_before_battle < 600) {
      EXPECT_EQ(journal->syncs(), 0);
      launch.Frames(1);
      ++frames_before_battle;
    }
  }
};

// The journal reaches the disk when a battle begins, then once a second of play and at once when
// the game is left, never on the frames between: a kill loses at most a second of a battle, and
// the file is whole at each sync. The menu before it has nothing to resume and waits.
TEST(BattleJournal, SyncsWhenABattleBeginsEachSecondOfItAndWhenTheGameIsLeft) {
  JournalledBattle battle(/*clock_runs_with_frames=*/true);
  ASSERT_TRUE(CurrentRun(battle.runtime).battle);
  BattleJournal& journal = *battle.journal;
  EXPECT_EQ(journal.syncs(), 1);
  battle.launch.Frames(58);
  EXPECT_EQ(journal.syncs(), 1);
  battle.launch.Frames(3);
  EXPECT_EQ(journal.syncs(), 2);
  battle.launch.Frames(10);
  battle.input->InjectFocusLost();
  battle.launch.Frames(1);
  EXPECT_EQ(journal.syncs(), 3);

  std::optional<Recording> read = ReadJournal(battle.path.string());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->frames.size(), static_cast<size_t>(battle.frames_before_battle + 72));
  ASSERT_TRUE(read->run);
  EXPECT_TRUE(read->run->battle);
  EXPECT_FALSE(read->run->banked);
}

// Headless, many seconds of the game pass in one of the player's: those seconds alone bring no
// sync, a left game still does.
TEST(BattleJournal, SyncsNoMoreThanOnceASecondOfThePlayersClock) {
  JournalledBattle battle(/*clock_runs_with_frames=*/false);
  ASSERT_TRUE(CurrentRun(battle.runtime).battle);
  EXPECT_EQ(battle.journal->syncs(), 1);
  battle.launch.Frames(600);
  EXPECT_EQ(battle.journal->syncs(), 1);
  battle.input->InjectFocusLost();
  battle.launch.Frames(1);
  EXPECT_EQ(battle.journal->syncs(), 2);
}

class UnfinishedBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetConsoleEnabled(false);
    options_ = HeadlessBattle(4, 40.0, data_, /*autoplay=*/true);
    // A game that ends in the middle of a battle (its window closed) leaves it unfinished.
    ASSERT_EQ(Play(options_), 0);
    ASSERT_TRUE(fs::exists(journal_));
    std::optional<Recording> left = ReadJournal(journal_.string());
    ASSERT_TRUE(left && left->run);
    run_ = *left->run;
    ASSERT_TRUE(run_.battle && !run_.banked);
    ASSERT_GT(run_.diamonds_collected, 0);
  }

  // A start with `answer` that plays no further than the question needs.
  int Start(const std::string& answer, engine::log::Capture& log) {
    ProgramOptions start;
    start.headless = true;
    start.scene = 0;
    start.seconds = 0.05;
    start.resume = answer;
    start.data_dir = data_.string();
    int status = Play(start);
    lines_ = log.Lines();
    return status;
  }

  testing::TempFolder folder_;
  fs::path data_ = folder_.path() / "data";
  fs::path journal_ = JournalPath(data_);
  ProgramOptions options_;
  RecordedRun run_;
  std::vector<engine::log::Line> lines_;
};

// "No", a journal that does not play back to its hash, and a torn last line: the first two bank
// the run once as a defeat would (diamonds doubled, points for the minutes played) and set the
// journal aside; nothing is banked twice at the next start.
TEST_F(UnfinishedBattle, NotResumedOrNotMatchingIsBankedOnceAsADefeat) {
  const int banked = 2 * run_.diamonds_collected;
  {
    engine::log::Capture log;
    EXPECT_EQ(Start("no", log), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "the player chose not to resume it"));
  }
  EXPECT_EQ(StoredInt(data_, "Diamonds"), banked);
  EXPECT_EQ(StoredInt(data_, "Max_Points"), run_.points_collected * (run_.minutes + 1));
  EXPECT_TRUE(fs::exists(SetAsidePath(data_)));
  {
    engine::log::Capture log;
    Start("no", log);
    EXPECT_FALSE(log.Contains("unfinished"));
  }
  EXPECT_EQ(StoredInt(data_, "Diamonds"), banked);

  // The same battle again, now with one of its frame hashes changed.
  ASSERT_EQ(Play(options_), 0);
  std::vector<std::string> lines = Lines(journal_);
  for (size_t i = lines.size() / 2; i < lines.size(); ++i) {
    if (lines[i].rfind("{\"frame\":", 0) != 0 || lines[i].find("\"hash\"") == std::string::npos)
      continue;
    size_t hash = lines[i].find("\"hash\":\"") + 8;
    lines[i][hash] = lines[i][hash] == '0' ? '1' : '0';
    break;
  }
  WriteLines(journal_, lines);
  std::optional<Recording> edited = ReadJournal(journal_.string());
  ASSERT_TRUE(edited && edited->run);
  engine::log::Capture log;
  EXPECT_EQ(Start("yes", log), 0);
  EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "did not reach its state hash"));
  EXPECT_FALSE(log.Contains("Resumed the unfinished battle"));
  EXPECT_EQ(StoredInt(data_, "Diamonds"), banked + 2 * edited->run->diamonds_collected);
}

// A journal cut in the middle of its last line still resumes to its last whole frame; one whose
// battle was banked after its last sync (the record's balance moved) is set aside unbanked.
TEST_F(UnfinishedBattle, ATornLastLineResumesAndABankAfterTheLastSyncIsNotRepeated) {
  {
    std::ofstream torn(journal_, std::ios::app);
    torn << R"({"frame":99999,"seconds":0.0166)";
  }
  {
    engine::log::Capture log;
    EXPECT_EQ(Start("yes", log), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::kWarning, "was cut short"));
    EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "Resumed the unfinished battle"));
  }
  // Resumed, then left in the middle again: the new journal holds the whole battle so far.
  ASSERT_TRUE(fs::exists(journal_));
  EXPECT_EQ(StoredInt(data_, "Diamonds"), 0);

  engine::SqlitePreferenceStore::Open(engine::PreferenceFile(data_))
      ->SetInt("Diamonds", 2 * run_.diamonds_collected);
  engine::log::Capture log;
  EXPECT_EQ(Start("yes", log), 0);
  EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "banked before the game ended"));
  EXPECT_EQ(StoredInt(data_, "Diamonds"), 2 * run_.diamonds_collected);
  EXPECT_FALSE(fs::exists(journal_));
}

double GameSecondsIn(const fs::path& summary) {
  std::ifstream in(summary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t at = text.find("\"game_seconds\":");
  return at == std::string::npos ? -1.0 : std::stod(text.substr(at + 15));
}

// A player's battle resumes where its journal ends and waits there, paused, for the player.
TEST(ResumedBattle, APlayersBattleShowsPausedWhereItsJournalEnds) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  ProgramOptions options = HeadlessBattle(2, 10.0, folder.path() / "data", /*autoplay=*/false);
  options.summary = (folder.path() / "left.json").string();
  fs::create_directories(options.data_dir);
  // Past the tutorial, which would hold the battle still itself.
  engine::SqlitePreferenceStore::Open(engine::PreferenceFile(options.data_dir))
      ->SetString("Tutorial", "was_showed");
  ASSERT_EQ(Play(options), 0);
  const double left_at = GameSecondsIn(options.summary);
  ASSERT_GT(left_at, 1.0);

  options.seconds = 14.0;
  options.resume = "yes";
  options.summary = (folder.path() / "resumed.json").string();
  engine::log::Capture log;
  ASSERT_EQ(Play(options), 0);
  EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "Resumed the unfinished battle"));
  // The pause comes with the first frame after the catch-up; then the clock stands.
  EXPECT_NEAR(GameSecondsIn(options.summary), left_at, 0.03);
}

}  // namespace
}  // namespace gatehold::app
