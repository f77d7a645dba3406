#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "app/Recording.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/input/SyntheticEvents.h"
#include "support/ProgramRuns.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace gatehold::app {
namespace {

using testing::HeadlessBattle;
using testing::Lines;
using testing::Play;
using testing::WriteLines;

// The bot's battle goes into a recording; played back without the bot it comes out the same,
// and a recording edited by one touch says at which frame the battle first went otherwise.
TEST(Replay, ARecordedBattlePlaysBackTheSameAndAnEditedOneSaysWhereItDiffers) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path recording = folder.path() / "run.jsonl";
  ProgramOptions options = HeadlessBattle(11, 4.0, folder.path() / "data", /*autoplay=*/true);
  options.record = recording.string();
  ASSERT_EQ(Play(options), 0);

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
  ProgramOptions menu = HeadlessBattle(5, 1.0, recorded, /*autoplay=*/true);
  menu.scene = 0;
  menu.record = recording.string();
  ASSERT_EQ(Play(menu), 0);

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

constexpr char kHeader[] =
    R"({"format":"gatehold-recording","version":1,"seed":1,"scene":1,"width":320,)"
    R"("height":180,"autoplay":true,"record":{"Diamonds":5}})";

std::string HeaderWith(const std::string& field, const std::string& value) {
  std::string header = kHeader;
  size_t at = header.find("\"" + field + "\":") + field.size() + 3;
  return header.replace(at, header.find_first_of(",}", at) - at, value);
}

// Every damaged or hostile recording is refused with one error line naming its line, and the
// program stops with status 2: wrong types, values out of range (never wrapped), sizes beyond
// the caps, and kinds of line that do not fit.
// A journal keeps the text of the last frame's seconds: its lines must read as the ones written
// afresh, whatever the seconds do from frame to frame (a pause, a replayed time, a signed zero).
TEST(Replay, FrameLinesWithRememberedSecondsAreTheLinesWrittenAfresh) {
  SecondsText remembered;
  std::string kept;
  unsigned long long frame = 0;
  for (double seconds : {1.0 / 60.0, 1.0 / 60.0, 0.5, 1.0 / 60.0, 0.0, -0.0, 1.0 / 30.0, 1e-300}) {
    ++frame;
    std::optional<uint64_t> hash;
    if (frame % 3 == 0) hash = 0x0123456789abcdefull * frame;
    kept.clear();
    AppendFrameLine(kept, frame, {seconds, hash}, remembered);
    EXPECT_EQ(kept, FrameLine(frame, {seconds, hash})) << seconds;
  }
  EXPECT_EQ(FrameLine(18446744073709551615ull, {1.0 / 60.0, std::nullopt}),
            R"({"frame":18446744073709551615,"seconds":0.016666666666666666})");
}

TEST(Replay, AHostileRecordingIsRefusedWithTheLineAtFault) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "bad.jsonl";
  const std::string finger = R"({"poll":1,"event":"finger_down","touch":1,"finger":1,)";
  const std::string frame = R"({"frame":1,"seconds":0.016,"hash":"0000000000000000"})";
  const std::vector<std::vector<std::string>> damaged = {
      {"not json at all"},
      {""},
      {R"({"format":1})"},
      {R"({"format":"gatehold-recording","version":9})"},
      {HeaderWith("width", "4294967616")},
      {HeaderWith("seed", "-1")},
      {HeaderWith("seed", "0")},
      {HeaderWith("seed", "1.5")},
      {HeaderWith("scene", "\"1\"")},
      {HeaderWith("autoplay", "1")},
      // A side of 16384 is allowed alone, not as a square of them.
      {R"({"format":"gatehold-recording","version":1,"seed":1,"scene":1,"width":16384,)"
       R"("height":16384,"autoplay":true,"record":{}})"},
      {HeaderWith("record", R"({"Diamonds":2147483648})")},
      {HeaderWith("record", R"({"Diamonds":18446744073709551615})")},
      {HeaderWith("record", R"({"Diamonds":[1]})")},
      {kHeader, R"({"poll":1,"event":5})"},
      {kHeader, R"({"poll":-1,"event":"background"})"},
      {kHeader, R"({"poll":"1","event":"background"})"},
      {kHeader, R"({"poll":1,"event":"key_down","key":1099511627776,"repeat":false})"},
      {kHeader, R"({"poll":1,"event":"key_down","key":32,"repeat":0})"},
      {kHeader, R"({"poll":1,"event":"mouse_down","x":4294967296,"y":0})"},
      {kHeader, R"({"poll":1,"event":"window","window":"x"})"},
      {kHeader, finger + R"("x":"nan"})"},
      {kHeader, finger + R"("x":1e30,"y":0,"dx":0,"dy":0})"},
      {kHeader, finger + R"("x":1e300,"y":0,"dx":0,"dy":0})"},
      {kHeader, R"({"poll":1,"event":"finger_down","touch":9223372036854775808,"finger":1,)"
                R"("x":0,"y":0,"dx":0,"dy":0})"},
      {kHeader, R"({"poll":1,"screen":[0,180,320,180]})"},
      {kHeader, R"({"poll":1,"screen":[4294967616,180,320,180]})"},
      {kHeader, R"({"poll":1,"screen":[16384,16384,320,180]})"},
      {kHeader, R"({"poll":2,"event":"background"})", R"({"poll":1,"event":"background"})"},
      {kHeader, R"({"frame":2,"seconds":0.016,"hash":"0000000000000000"})"},
      {kHeader, R"({"frame":"1","seconds":0.016,"hash":"0000000000000000"})"},
      {kHeader, R"({"frame":1,"seconds":-1,"hash":"0000000000000000"})"},
      {kHeader, R"({"frame":1,"seconds":0.016,"hash":7})"},
      {kHeader, frame, R"({"end":2,"final_hash":"0000000000000000"})"},
      {kHeader, frame, R"({"end":1,"final_hash":"0000000000000000"})", frame},
      {kHeader, R"({"something":1})"},
      {kHeader, R"([1,2,3])"},
      {kHeader, std::string(8192, ' ') + frame},
      {kHeader, finger + R"("x":0.5,"y":0.5,"dx":0,"dy":0,"ms":-4})"},
      {kHeader, finger + R"("x":0.5,"y":0.5,"dx":0,"dy":0,"ms":4294967296})"},
      {HeaderWith("autoplay", R"(true,"device_scale":40)")},
      // 3840 x 2160 points at a density of 3 is more pixels than any frame may have.
      {R"({"format":"gatehold-recording","version":1,"seed":1,"scene":1,"width":3840,)"
       R"("height":2160,"device_scale":3,"autoplay":true,"record":{}})"},
  };
  for (const auto& lines : damaged) {
    WriteLines(file, lines);
    engine::log::Capture log;
    EXPECT_FALSE(ReadRecording(file.string())) << lines.back();
    EXPECT_EQ(log.Count("Recording "), 1) << lines.back();
    EXPECT_TRUE(log.Contains(engine::log::Level::kError, " line ")) << lines.back();
  }
  WriteLines(file, {kHeader});
  std::optional<Recording> bare = ReadRecording(file.string());
  ASSERT_TRUE(bare);
  EXPECT_EQ(std::get<int>(bare->header.record.at("Diamonds")), 5);

  // What used to end the program by an uncaught exception now ends it with status 2.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{R"({"format":1})"}, {kHeader, R"({"poll":1,"event":5})"}}) {
    WriteLines(file, lines);
    ProgramOptions replay;
    replay.replay = file.string();
    EXPECT_EQ(Play(replay), kExitUsage) << lines.back();
  }
}

// A stream of endless bytes without a newline: the reader must refuse it at the cap rather
// than hold gigabytes.
class EndlessLine : public std::streambuf {
 public:
  explicit EndlessLine(std::string start) : start_(std::move(start)) {
    setg(start_.data(), start_.data(), start_.data() + start_.size());
  }

 protected:
  int_type underflow() override {
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string start_;
  std::array<char, 4096> block_ = [] {
    std::array<char, 4096> block;
    block.fill('a');
    return block;
  }();
};

TEST(Replay, ALineWithoutEndIsRefusedAtItsCapWithoutHoldingIt) {
  engine::log::SetConsoleEnabled(false);
  for (const std::string& start : {std::string(), std::string(kHeader) + "\n{\"poll\":"}) {
    EndlessLine bytes(start);
    std::istream in(&bytes);
    engine::log::Capture log;
    EXPECT_FALSE(ParseRecording(in, "endless"));
    EXPECT_TRUE(log.Contains(engine::log::Level::kError, "a line too long"));
  }
}

// Without frame lines nothing can be checked: the replay plays the input and ends after its
// last one, or at --seconds if that comes first.
TEST(Replay, ARecordingWithoutFramesEndsAtItsLastInputOrAtTheTimeGiven) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::filesystem::path file = folder.path() / "inputs.jsonl";
  WriteLines(file, {kHeader, R"({"poll":90,"event":"key_down","key":32,"repeat":false})"});
  ProgramOptions replay;
  replay.replay = file.string();
  {
    engine::log::Capture log;
    EXPECT_EQ(Play(replay), 0);
    EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "stopping after 90 frames"));
  }
  replay.seconds = 0.5;
  engine::log::Capture log;
  EXPECT_EQ(Play(replay), 0);
  EXPECT_TRUE(log.Contains(engine::log::Level::kInfo, "stopping after 30 frames"));
}

}  // namespace
}  // namespace gatehold::app
