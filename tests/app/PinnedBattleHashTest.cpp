#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/FrameLoop.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace gatehold::app {
namespace {

// The whole of seed 7's headless autoplay battle, to its defeat, ends in one state. Any change
// to the rules, the engine's order of hooks or the bot shows here first; the determinism harness
// only sees that two runs agree with each other.
//
// To change it deliberately (a rule or the bot changed on purpose): run
//   gatehold --headless --autoplay --scene 1 --seed 7 --data-dir EMPTY --summary s.json
// with the build before and after the change, say in the commit why the battle differs, and put
// the new "final_hash" of s.json here.
constexpr const char* kSeed7FinalHash = "2ee8a27063f0dccc";

TEST(PinnedBattle, SeedSevensHeadlessAutoplayBattleEndsInItsKnownState) {
  engine::log::SetConsoleEnabled(false);
  testing::TempFolder folder;
  ProgramOptions options;
  options.headless = true;
  options.autoplay = true;
  options.scene = 1;
  options.seed = 7;
  options.data_dir = (folder.path() / "data").string();
  options.summary = (folder.path() / "summary.json").string();
  ASSERT_EQ(RunProgram(std::make_unique<Program>(std::move(options))), 0);
  std::ifstream in(folder.path() / "summary.json");
  nlohmann::json summary = nlohmann::json::parse(in);
  EXPECT_EQ(summary.at("final_hash").get<std::string>(), kSeed7FinalHash)
      << "after " << summary.at("frames") << " frames";
}

}  // namespace
}  // namespace gatehold::app
