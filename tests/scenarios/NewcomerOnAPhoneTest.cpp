#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>

#include "content/Game.h"
#include "game/core/RunJournal.h"
#include "platform/Runtime.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

using engine::Vec2;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kLongestBattle = 240.0;  // game seconds; a castle still standing counts so long

// A player new to the game on a phone of 844 x 390 points at three pixels a point: once a
// second a swipe of 40-250 points at 15-45 degrees that takes 0.1-0.2 s, from somewhere low on
// the left. It reads nothing of the battle; it closes the tutorial as it shows.
class Newcomer {
 public:
  explicit Newcomer(uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}

  // Queues this frame's events; `now` is the real time of the coming frame.
  void Act(engine::Runtime& runtime, engine::Input& input, double now) {
    unsigned ms = static_cast<unsigned>(1000.0 + now * 1000.0);
    if (swiping_) {
      const Gesture& g = gesture_;
      double t = (now - g.begin) / g.seconds;
      Vec2 at = g.from + g.swipe * static_cast<float>(std::min(t, 1.0));
      input.InjectTouch(1, t >= 1.0 ? engine::TouchPhase::kEnded : engine::TouchPhase::kMoved,
                        at * kPixelsPerPoint, ms);
      swiping_ = t < 1.0;
      return;
    }
    if (now < next_) return;
    next_ += 1.0;
    if (engine::SceneObject* close = TutorialClose(runtime)) {
      auto* button = close->GetComponent<engine::Button>();
      Vec2 centre = button->screen_rect().center();
      input.InjectTouch(1, engine::TouchPhase::kBegan, centre, ms);
      gesture_ = Gesture{now, 0.05, centre / kPixelsPerPoint, {}};
      swiping_ = true;
      return;
    }
    Vec2 from{static_cast<float>(Between(0.2, 0.45)) * 844.0f,
              static_cast<float>(Between(0.2, 0.5)) * 390.0f};
    float length = static_cast<float>(Between(40.0, 250.0));
    float degrees = static_cast<float>(Between(15.0, 45.0));
    gesture_ = Gesture{now, Between(0.1, 0.2), from, engine::Rotated({length, 0.0f}, degrees)};
    swiping_ = true;
    input.InjectTouch(1, engine::TouchPhase::kBegan, from * kPixelsPerPoint, ms);
  }

 private:
  struct Gesture {
    double begin = 0.0;
    double seconds = 0.0;
    Vec2 from;   // points on the glass
    Vec2 swipe;  // points on the glass
  };

  // The glass has three pixels a point, whatever the input is told.
  static constexpr float kPixelsPerPoint = 3.0f;

  static engine::SceneObject* TutorialClose(engine::Runtime& runtime) {
    engine::SceneObject* panel = runtime.Find("TutorialPanel");
    return panel ? panel->FindChild("Close") : nullptr;
  }

  double Between(double low, double high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

  uint64_t state_;
  double next_ = 1.0;
  Gesture gesture_;
  bool swiping_ = false;
};

struct Outcome {
  int throws = 0;
  int hits = 0;
  double survived = 0.0;
};

Outcome Play(uint64_t seed, bool in_points) {
  testing::TestLaunch launch({}, seed);  // a fresh record
  engine::Runtime& runtime = launch.runtime();
  engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
  auto& journal = runtime.AddSystem<RunJournal>(runtime);
  auto& input = *runtime.FindSystem<engine::Input>();
  // Before, the input measured the glass in pixels: as if the phone had one pixel a point.
  if (in_points) {
    input.SetScreenSize(2532, 1170, 844, 390);
  } else {
    input.SetScreenSize(2532, 1170, 2532, 1170);
  }
  content::InstallGame(runtime, {.start_scene = 1, .render_sounds = false});
  Newcomer player(seed);
  Outcome outcome{0, 0, kLongestBattle};
  for (double now = 0.0; runtime.clock().time() < kLongestBattle; now += kFrame) {
    player.Act(runtime, input, now);
    runtime.Update(kFrame);
    bool fallen = false;
    for (const JournalEntry& entry : journal.timeline())
      if (entry.event == "defeat") {
        outcome.survived = entry.t;
        fallen = true;
      }
    if (fallen) break;
  }
  for (const JournalEntry& entry : journal.timeline()) {
    outcome.throws += entry.event == "throw";
    outcome.hits += entry.event == "hit";
  }
  return outcome;
}

TEST(NewcomerOnAPhone, HitsWithAtLeastOneThrowInSeven) {
  for (bool in_points : {false, true}) {
    int throws = 0;
    int hits = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      Outcome outcome = Play(seed, in_points);
      throws += outcome.throws;
      hits += outcome.hits;
      std::cout << "[ newcomer ] " << (in_points ? "points" : "pixels") << " seed " << seed << ": "
                << outcome.hits << " hits of " << outcome.throws << " throws, survived "
                << outcome.survived << " s\n";
    }
    double rate = throws > 0 ? static_cast<double>(hits) / throws : 0.0;
    std::cout << "[ newcomer ] " << (in_points ? "points" : "pixels") << ": hit rate " << rate
              << "\n";
    if (in_points) {
      EXPECT_GE(rate, 0.15);
    }
  }
}

}  // namespace
}  // namespace gatehold
