#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/input/SyntheticEvents.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace gatehold::app {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << '\n';
}

int Play(ProgramOptions options) {
  return RunProgram(std::make_unique<Program>(std::move(options)));
}

// The bot's small-screen run of `seconds` from `scene`, recorded into `recording`.
ProgramOptions RecordedRun(const std::filesystem::path& data, int scene, double seconds,
                           uint64_t seed, const std::filesystem::path& recording) {
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.scene = scene;
  options.seconds = seconds;
  options.seed = seed;
  options.width = 320;
  options.height = 180;
  options.data_dir = data.string();
  options.record = recording.string();
  return options;
}

// The bot's battle goes into a recording; played back without the bot it comes out the same,
// and a recording edited by one touch says at which frame the battle first went otherwise.
TEST(Replay, ARecordedBattlePlaysBackTheSameAndAnEditedOneSaysWhereItDiffers) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path recording = folder.path() / "run.jsonl";
  ASSERT_EQ(Play(RecordedRun(folder.path() / "data", 1, 4.0, 11, recording)), 0);

  std::vector<std::string> lines = Lines(recording);
  ASSERT_GT(lines.size(), 240u);
  EXPECT_NE(lines.back().find("\"end\":240"), std::string::npos) << lines.back();
  std::optional<Recording> read = ReadRecording(recording.string());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->frames.size(), 240u);
  size_t touch = 0;
  for (size_t i = 0; i < lines.size() && !touch; ++i)
    if (lines[i].find("\"finger_up\"") != std::string::npos) touch = i;
  ASSERT_NE(touch, 0u) << "the bot never lifted a finger";

  ProgramOptions replay;
  replay.replay = recording.string();
  {
    engine::log::Capture log;
    EXPECT_EQ(Play(replay), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "Replay matches its recording"));
  }

  // The release of the bot's first throw moves a little to the right.
  std::string& edited = lines[touch];
  size_t x = edited.find("\"x\":") + 4;
  edited.replace(x, edited.find(',', x) - x, "0.9");
  std::filesystem::path changed = folder.path() / "edited.jsonl";
  WriteLines(changed, lines);
  replay.replay = changed.string();
  engine::log::Capture log;
  EXPECT_EQ(Play(replay), kExitReplayDiffers);
  EXPECT_TRUE(
      log.Contains(engine::log::Level::kError, "differs from its recording first at frame"));
}

// A phone's recording keeps its density and the times its fingers' events carried, which
// decide how long a swipe took.
TEST(Replay, ARecordingKeepsTheScreensDensityAndTheTimesOfTouches) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "phone.jsonl";
  RecordingHeader header;
  header.width = 844;
  header.height = 390;
  header.device_scale = 3.0f;
  SDL_Event up = engine::synthetic_events::Finger(SDL_FINGERUP, 1, 1, 0.5f, 0.5f);
  up.common.timestamp = 5140;
  WriteLines(file, {HeaderLine(header), InputLine({.poll = 3, .event = up})});
  std::optional<Recording> read = ReadRecording(file.string());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->header.device_scale, 3.0f);
  ASSERT_EQ(read->inputs.size(), 1u);
  EXPECT_EQ(read->inputs[0].event->common.timestamp, 5140u);

  header.device_scale = 1.0f;
  EXPECT_EQ(HeaderLine(header).find("device_scale"), std::string::npos)
      << "a plain screen's header reads as before";
}

using testing::ScopedEnvironment;

bool EmptyOrMissing(const std::filesystem::path& folder) {
  std::error_code error;
  return !std::filesystem::exists(folder, error) || std::filesystem::is_empty(folder, error);
}

// A menu visit recorded, then replayed while the player's game holds its data folder: the replay
// runs all the same, in folders of its own that are gone when it ends, and writes nothing (no
// install id, no account, no saved game) into the folders it was pointed at or the default ones.
TEST(Replay, TouchesNothingOfThePlayers) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  const std::filesystem::path recording = folder.path() / "menu.jsonl";
  const std::filesystem::path recorded = folder.path() / "recorded";
  ASSERT_EQ(Play(RecordedRun(recorded, 0, 1.0, 5, recording)), 0);

  const std::filesystem::path player = folder.path() / "player";
  const std::filesystem::path cloud = folder.path() / "cloud";
  const std::filesystem::path home = folder.path() / "home";
  const std::filesystem::path temporary = folder.path() / "tmp";
  std::filesystem::create_directories(temporary);
  ScopedEnvironment home_variable("HOME", home.string());
  ScopedEnvironment data_variable("XDG_DATA_HOME", (home / "data").string());
  ScopedEnvironment temporary_variable("TMPDIR", temporary.string());
  auto held = engine::InstanceLock::Acquire(recorded);
  ASSERT_NE(held, nullptr);

  ProgramOptions replay;
  replay.replay = recording.string();
  replay.data_dir = player.string();
  replay.cloud_dir = cloud.string();
  EXPECT_EQ(Play(replay), 0);
  EXPECT_TRUE(EmptyOrMissing(player));
  EXPECT_TRUE(EmptyOrMissing(cloud));
  EXPECT_TRUE(EmptyOrMissing(home / "data"));
  EXPECT_TRUE(EmptyOrMissing(temporary)) << "the scratch folder is removed";
}

TEST(Replay, ADamagedRecordingIsRefusedWithTheLineAtFault) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "bad.jsonl";
  const std::string header =
      R"({"format":"gatehold-recording","version":1,"seed":1,"scene":1,"width":320,)"
      R"("height":180,"autoplay":true,"record":{"Diamonds":5}})";
  const std::vector<std::vector<std::string>> damaged = {
      {"not json at all"},
      {R"({"format":"gatehold-recording","version":9})"},
      {header, R"({"poll":1,"event":"finger_down","touch":1,"finger":1,"x":"nan"})"},
      {header, R"({"poll":1,"event":"finger_down","touch":1,"finger":1,"x":1e30,"y":0,)"
               R"("dx":0,"dy":0})"},
      {header, R"({"frame":2,"seconds":0.016,"hash":"0000000000000000"})"},
      {header, R"({"frame":1,"seconds":-1,"hash":"0000000000000000"})"},
      {header, R"({"poll":1,"screen":[0,180,320,180]})"},
      {header, R"({"poll":1,"event":"finger_up","touch":1,"finger":1,"x":0.5,"y":0.5,)"
               R"("dx":0,"dy":0,"ms":-4})"},
      {R"({"format":"gatehold-recording","version":1,"seed":1,"scene":1,"width":320,)"
       R"("height":180,"device_scale":40,"autoplay":true,"record":{}})"},
  };
  for (const auto& lines : damaged) {
    WriteLines(file, lines);
    engine::log::Capture log;
    EXPECT_FALSE(ReadRecording(file.string())) << lines.back();
    EXPECT_TRUE(log.Contains(engine::log::Level::kError, "line")) << lines.back();
  }
  WriteLines(file, {header});
  std::optional<Recording> bare = ReadRecording(file.string());
  ASSERT_TRUE(bare);
  EXPECT_EQ(std::get<int>(bare->header.record.at("Diamonds")), 5);
}

}  // namespace
}  // namespace gatehold::app
