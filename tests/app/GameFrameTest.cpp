/*
 * Checks what one call of RunGameFrame does in two cases: when its update asks for another scene,
 * and when its length comes from a replayed recording in slow motion. The first needs a real
 * headless window so that drawn frames can be counted; the second passes draw as false and needs
 * only input, speed and replayer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameFrame.h"
#include "app/InputReplayer.h"
#include "app/Recording.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/SimulationSpeed.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"

namespace gatehold {
namespace {

// Leaves its scene for another in its first frame, as the menu does when the game is started in
// the battle.
struct LeaveAtOnce : engine::Component {
  void OnFirstFrame() override { runtime().LoadScene(1); }
};

TEST(GameFrame, AFrameWhoseSceneGoesNextIsNotDrawn) {
  auto window = engine::Window::Open({.width = 64, .height = 36, .headless = true});
  ASSERT_NE(window, nullptr);
  engine::Runtime runtime;
  engine::InstallServices(runtime, window.get(), engine::AudioOutput::kSilent);
  runtime.RegisterScene(
      0, [](engine::Runtime& scene) { scene.CreateObject("Menu").AddComponent<LeaveAtOnce>(); });
  runtime.RegisterScene(1, [](engine::Runtime& scene) { scene.CreateObject("Battle"); });
  runtime.LoadScene(0);
  const auto& graphics = *runtime.FindSystem<engine::Graphics>();

  // This update runs LeaveAtOnce, which asks for scene 1, so nothing is drawn although draw is
  // true.
  app::RunGameFrame(runtime, 1.0 / 60.0, /*draw=*/true, {});
  EXPECT_EQ(graphics.frames_drawn(), 0u) << "the menu would flash by";
  // The second call runs in the battle scene and draws the first frame counted.
  app::RunGameFrame(runtime, 1.0 / 60.0, /*draw=*/true, {});
  EXPECT_EQ(runtime.current_scene(), 1);
  EXPECT_EQ(graphics.frames_drawn(), 1u);
}

TEST(GameFrame, ASlowedReplayGivesEachUpdateExactlyTheTimeItWasRecordedWith) {
  engine::Runtime runtime;
  engine::Input& input = runtime.AddSystem<engine::Input>();
  auto& speed = runtime.AddSystem<engine::SimulationSpeed>();
  app::Recording recording;
  // Three unequal lengths, so a replayer that repeated one of them or used a fixed step would
  // fail.
  const double recorded[] = {1.0 / 120.0, 0.1 / 3.0, 1.0 / 60.0};
  for (double seconds : recorded)
    recording.frames.push_back({.seconds = seconds, .hash = std::nullopt});
  auto& replayer = runtime.AddSystem<app::InputReplayer>(runtime, input, recording);
  // Slow motion halves the time of a live frame; a replayed one must come out unhalved.
  speed.Slow();
  for (double seconds : recorded) {
    app::RunGameFrame(runtime, replayer.NextFrameSeconds(), false, {});
    // Compared without a tolerance: even a rounding error in the last bit fails.
    EXPECT_EQ(runtime.clock().real_delta_time(), seconds);
  }
}

}  // namespace
}  // namespace gatehold
