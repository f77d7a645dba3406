#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/Log.h"
#include "support/ProgramRuns.h"
#include "support/TempFolder.h"

namespace gatehold::app {
namespace {

using testing::HeadlessBattle;
using testing::Play;

// Long enough for waves, a boss and the class-wide values that go with them.
constexpr double kBattleSeconds = 150.0;
constexpr std::array<uint64_t, 2> kSeeds = {3, 8};

// Each battle keeps its own record, cloud folder and summary under `folder`/`name`.
ProgramOptions Battle(uint64_t seed, const std::filesystem::path& folder, const std::string& name) {
  ProgramOptions options = HeadlessBattle(seed, kBattleSeconds, folder / name / "data", true);
  options.summary = (folder / name / "summary.json").string();
  return options;
}

std::string FinalHash(const ProgramOptions& options) {
  std::ifstream in(options.summary);
  if (!in) return "no summary";
  return nlohmann::json::parse(in).at("final_hash").get<std::string>();
}

std::array<std::string, 2> Alone(const std::filesystem::path& folder) {
  std::array<std::string, 2> hashes;
  for (size_t i = 0; i < kSeeds.size(); ++i) {
    ProgramOptions options = Battle(kSeeds[i], folder, "alone" + std::to_string(i));
    EXPECT_EQ(Play(options), 0);
    hashes[i] = FinalHash(options);
  }
  return hashes;
}

// Two runtimes in one process keep their class-wide values, randomness and log apart: each
// battle ends as it does alone.
TEST(SideBySideRuntimes, TwoBattlesInTwoThreadsEndAsEachEndsAlone) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::array<std::string, 2> alone = Alone(folder.path());

  std::array<ProgramOptions, 2> options = {Battle(kSeeds[0], folder.path(), "thread0"),
                                           Battle(kSeeds[1], folder.path(), "thread1")};
  std::array<int, 2> status = {-1, -1};
  {
    std::jthread first([&] { status[0] = Play(options[0]); });
    std::jthread second([&] { status[1] = Play(options[1]); });
  }
  for (size_t i = 0; i < kSeeds.size(); ++i) {
    EXPECT_EQ(status[i], 0) << "seed " << kSeeds[i];
    EXPECT_EQ(FinalHash(options[i]), alone[i]) << "seed " << kSeeds[i];
  }
}

// The same with the two runtimes' frames taking turns on one thread, as a look-ahead would.
TEST(SideBySideRuntimes, TwoBattlesTakingTurnsOnOneThreadEndAsEachEndsAlone) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  std::array<std::string, 2> alone = Alone(folder.path());

  std::array<ProgramOptions, 2> options = {Battle(kSeeds[0], folder.path(), "turns0"),
                                           Battle(kSeeds[1], folder.path(), "turns1")};
  std::array<std::unique_ptr<Program>, 2> programs = {std::make_unique<Program>(options[0]),
                                                      std::make_unique<Program>(options[1])};
  std::array<bool, 2> running = {programs[0]->Start(), programs[1]->Start()};
  ASSERT_TRUE(running[0] && running[1]);
  while (running[0] || running[1])
    for (size_t i = 0; i < programs.size(); ++i)
      if (running[i]) running[i] = programs[i]->Step();
  for (size_t i = 0; i < programs.size(); ++i) {
    EXPECT_EQ(programs[i]->Finish(), 0) << "seed " << kSeeds[i];
    programs[i].reset();
    EXPECT_EQ(FinalHash(options[i]), alone[i]) << "seed " << kSeeds[i];
  }
}

}  // namespace
}  // namespace gatehold::app
