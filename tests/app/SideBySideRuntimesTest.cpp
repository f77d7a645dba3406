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
#include "platform/SdlGlobals.h"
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

// Each battle is first played alone, for the hashes the battles side by side must meet.
class SideBySideRuntimes : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetConsoleEnabled(false);
    for (size_t i = 0; i < kSeeds.size(); ++i) {
      ProgramOptions options = Battle(kSeeds[i], folder_.path(), "alone" + std::to_string(i));
      ASSERT_EQ(Play(options), 0);
      alone_[i] = FinalHash(options);
    }
  }

  std::array<ProgramOptions, 2> Battles(const std::string& name) const {
    return {Battle(kSeeds[0], folder_.path(), name + "0"),
            Battle(kSeeds[1], folder_.path(), name + "1")};
  }

  void ExpectEachEndedAsAlone(const std::array<ProgramOptions, 2>& options,
                              const std::array<int, 2>& status) const {
    for (size_t i = 0; i < kSeeds.size(); ++i) {
      EXPECT_EQ(status[i], 0) << "seed " << kSeeds[i];
      EXPECT_EQ(FinalHash(options[i]), alone_[i]) << "seed " << kSeeds[i];
    }
  }

 private:
  testing::TempFolder folder_;
  std::array<std::string, 2> alone_;
};

// Two runtimes in one process keep their class-wide values, randomness and log apart: each
// battle ends as it does alone.
TEST_F(SideBySideRuntimes, TwoBattlesInTwoThreadsEndAsEachEndsAlone) {
  std::array<ProgramOptions, 2> options = Battles("thread");
  std::array<int, 2> status = {-1, -1};
  {
    auto play = [&](size_t i) {
      status[i] = Play(options[i]);
      engine::ReleaseSdlThreadData();
    };
    std::jthread first(play, 0);
    std::jthread second(play, 1);
  }
  ExpectEachEndedAsAlone(options, status);
}

// The same with the two runtimes' frames taking turns on one thread, as a look-ahead would.
TEST_F(SideBySideRuntimes, TwoBattlesTakingTurnsOnOneThreadEndAsEachEndsAlone) {
  std::array<ProgramOptions, 2> options = Battles("turns");
  std::array<std::unique_ptr<Program>, 2> programs = {std::make_unique<Program>(options[0]),
                                                      std::make_unique<Program>(options[1])};
  std::array<bool, 2> running = {programs[0]->Start(), programs[1]->Start()};
  ASSERT_TRUE(running[0] && running[1]);
  while (running[0] || running[1])
    for (size_t i = 0; i < programs.size(); ++i)
      if (running[i]) running[i] = programs[i]->Step();
  std::array<int, 2> status = {-1, -1};
  for (size_t i = 0; i < programs.size(); ++i) {
    status[i] = programs[i]->Finish();
    programs[i].reset();
  }
  ExpectEachEndedAsAlone(options, status);
}

}  // namespace
}  // namespace gatehold::app
