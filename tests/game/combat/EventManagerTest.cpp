/*
 * Injects touches and keys and checks which input events are raised, in what order, and what
 * vector is left in Napram. BattleInput holds a launch, an EventManager and an EventLog subscribed
 * to its three events; a test makes a gesture and compares log.Take() with a string such as
 * "touchbeg swipe". Taking the text empties it, so a check covers just what was raised since the
 * previous one. The events and Napram are reached through EventManager::Of(runtime), while isSwipe
 * and exhausted are read on the component itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatLaunch.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "platform/SimulationSpeed.h"

namespace gatehold {
namespace {

using engine::Vec2;
using testing::CombatLaunch;

// Writes down the input's events as they are raised.
class EventLog : public engine::Component {
 public:
  std::string events;

  void OnCreated() override {
    EventManager::Of(runtime()).touchbeg.Subscribe(*this, &EventLog::TouchBegan);
    EventManager::Of(runtime()).swipe.Subscribe(*this, &EventLog::Swiped);
    EventManager::Of(runtime()).notswipe.Subscribe(*this, &EventLog::NotSwiped);
  }
  void TouchBegan() { Note("touchbeg"); }
  void Swiped() { Note("swipe"); }
  void NotSwiped() { Note("notswipe"); }
  std::string Take() { return std::exchange(events, {}); }

 private:
  // The space goes between names and not before the first, so a touchbeg followed by a swipe reads
  // exactly "touchbeg swipe".
  void Note(const char* event) { events += events.empty() ? event : std::string(" ") + event; }
};

struct BattleInput : ::testing::Test {
  CombatLaunch launch;
  // The members are built in this order, and both objects need the launch's runtime to exist
  // first.
  EventManager& manager =
      launch.runtime().CreateObject("EventManager").AddComponent<EventManager>();
  EventLog& log = launch.runtime().CreateObject("Log").AddComponent<EventLog>();
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(BattleInput, ReleasesAreClassifiedByLengthTimeAndDirection) {
  struct Case {
    const char* what;
    Vec2 from, to;
    int held_frames;
    const char* events;
    Vec2 napram;  // (-1, -1): left as it was
  };
  // A value that no case here could store, so finding it afterwards proves Napram was not written.
  // Releases that are too late or go leftward leave it alone, while one that is merely too short
  // is still stored, as {40, 0} shows.
  constexpr Vec2 kKept{-1, -1};
  // The cases sit on both sides of each limit. Length must exceed 40, and 500 px at 30 degrees,
  // (433.013, 250), is scaled by 200/500 to (173.205, 100). At 60 frames a second 47 frames are
  // 0.783 s and 48 are 0.8 s, which is already too long. On the 1280 by 720 screen the outer
  // tenths begin at x = 1152 and y = 648, so (1151, 647) still raises touchbeg; a touch beginning
  // beyond them raises no touchbeg, yet its release counts as a swipe.
  const std::vector<Case> cases = {
      {"41 px right", {100, 100}, {141, 100}, 6, "touchbeg swipe", {41, 0}},
      {"exactly 40 px", {100, 100}, {140, 100}, 6, "touchbeg notswipe", {40, 0}},
      {"500 px at 30 degrees is cut to 200",
       {100, 100},
       {533.013f, 350},
       6,
       "touchbeg swipe",
       {173.205f, 100}},
      {"just under 0.8 s", {100, 100}, {200, 150}, 47, "touchbeg swipe", {100, 50}},
      {"0.8 s", {100, 100}, {200, 150}, 48, "touchbeg notswipe", kKept},
      {"a second later", {100, 100}, {200, 150}, 60, "touchbeg notswipe", kKept},
      {"leftward", {300, 100}, {200, 180}, 6, "touchbeg notswipe", kKept},
      {"straight up", {300, 100}, {300, 200}, 6, "touchbeg swipe", {0, 100}},
      {"begins in the right tenth", {1160, 100}, {1260, 150}, 6, "swipe", {100, 50}},
      {"begins in the top tenth", {100, 650}, {200, 700}, 6, "swipe", {100, 50}},
      {"begins just inside", {1151, 647}, {1251, 700}, 6, "touchbeg swipe", {100, 53}},
  };
  for (const Case& c : cases) {
    // Reset before each swipe, or a vector left by the previous case could pass for this one's.
    EventManager::Of(launch.runtime()).Napram = {-1, -1};
    launch.Swipe(c.from, c.to, c.held_frames);
    EXPECT_EQ(log.Take(), c.events) << c.what;
    ExpectNear(EventManager::Of(launch.runtime()).Napram, c.napram, c.what);
    EXPECT_FALSE(manager.isSwipe) << c.what;
  }
}

// A phone that draws ten frames a second: the finger's events come in bursts between frames,
// often a whole swipe at once. Each swipe must still count as the finger made it, by the
// positions and times its events carry, on a plain screen and on a dense one alike.
TEST_F(BattleInput, AtTenFramesASecondEverySwipeCountsAsTheFingerMadeIt) {
  constexpr double kFrame = 0.1;
  struct Case {
    const char* what;
    Vec2 swipe;      // points
    double begin;    // seconds into a frame
    double seconds;  // from down to up
    const char* events;
  };
  // The slow case of 0.75 s goes down at 0.09 and up at 0.84, in the first and the ninth frame.
  // Counted in frames that is 8 x 0.1 = 0.8 s, too long; by the events' own times it is 0.75 s and
  // passes.
  const std::vector<Case> cases = {
      {"a flick inside one frame", {80, 40}, 0.01, 0.06, "touchbeg swipe"},
      {"a flick across a frame's end", {60, 30}, 0.07, 0.06, "touchbeg swipe"},
      {"a quick long one", {400, 100}, 0.02, 0.15, "touchbeg swipe"},
      {"just over the shortest", {41, 0}, 0.03, 0.05, "touchbeg swipe"},
      {"a slow one that frames would call too slow", {90, 60}, 0.09, 0.75, "touchbeg swipe"},
      {"too short", {30, 20}, 0.01, 0.05, "touchbeg notswipe"},
      {"leftwards", {-80, 40}, 0.01, 0.05, "touchbeg notswipe"},
      {"too slow", {90, 60}, 0.01, 0.82, "touchbeg notswipe"},
  };
  // At scale 3 the screen has 3840 by 2160 pixels but still 1280 by 720 points. Touches are
  // injected in pixels, hence `point * scale` below, while the expected vectors stay in points.
  for (float scale : {1.0f, 3.0f}) {
    launch.input().SetScreenSize(static_cast<int>(1280 * scale), static_cast<int>(720 * scale),
                                 1280, 720);
    double now = 1.0;  // seconds on the events' clock at the start of the next frame
    for (const Case& c : cases) {
      const Vec2 from{300, 200};
      // Down, a motion every 16 ms, up: each queued before the frame its time falls in.
      std::vector<std::pair<double, std::pair<engine::TouchPhase, Vec2>>> events;
      double down = now + c.begin;
      events.push_back({down, {engine::TouchPhase::kBegan, from}});
      // The motions lie on the straight line from down to up, in proportion to the time passed. A
      // swipe of 0.05 s gets three of them, at 0.016, 0.032 and 0.048 s.
      for (double t = 0.016; t < c.seconds; t += 0.016)
        events.push_back(
            {down + t,
             {engine::TouchPhase::kMoved, from + c.swipe * static_cast<float>(t / c.seconds)}});
      events.push_back({down + c.seconds, {engine::TouchPhase::kEnded, from + c.swipe}});
      size_t next = 0;
      // Fourteen frames are 1.4 s. The longest case ends 0.83 s in, so its release is handled with
      // frames to spare before the next case begins.
      for (int frame = 0; frame < 14; ++frame) {
        // `next` carries over from frame to frame: events falling before this frame's end are
        // queued now, and later ones wait for their own frame.
        for (; next < events.size() && events[next].first < now + kFrame; ++next) {
          auto [phase, point] = events[next].second;
          // The timestamp is in whole milliseconds; adding 0.5 rounds to the nearest instead of
          // cutting down.
          launch.input().InjectTouch(1, phase, point * scale,
                                     static_cast<unsigned>(events[next].first * 1000.0 + 0.5));
        }
        launch.runtime().RunFrames(1, kFrame);
        now += kFrame;
      }
      std::string what = std::string(c.what) + " at scale " + std::to_string(scale);
      EXPECT_EQ(log.Take(), c.events) << what;
      // The leading space matters: "touchbeg notswipe" also ends with "swipe", but not with "
      // swipe".
      if (std::string(c.events).ends_with(" swipe")) {
        // The same cut to 200 as in the input: {400, 100} is about 412 long and becomes roughly
        // (194, 48.5).
        Vec2 expected = c.swipe.Length() > 200 ? c.swipe.Normalized() * 200.0f : c.swipe;
        EXPECT_NEAR(EventManager::Of(launch.runtime()).Napram.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(EventManager::Of(launch.runtime()).Napram.y, expected.y, 0.01f) << what;
      }
    }
  }
}

// The limit is in game seconds: at three updates a frame a flick's real time counts three times,
// as the frames counted it before the events' times were read.
TEST_F(BattleInput, AFlicksTimeCountsInGameSecondsAtAHigherSpeed) {
  launch.runtime().FindSystem<engine::SimulationSpeed>()->set_updates_per_frame(3);
  // Three updates a frame turn 0.2 s into 0.6 game seconds, under the limit of 0.8, and 0.3 s into
  // 0.9, over it. Both flicks span the same number of frames, so the timestamps make the
  // difference.
  for (auto [seconds, events] : {std::pair{0.2, "touchbeg swipe"}, {0.3, "touchbeg notswipe"}}) {
    launch.input().InjectTouch(1, engine::TouchPhase::kBegan, {100, 100}, 1000);
    launch.Frames(1);
    launch.input().InjectTouch(1, engine::TouchPhase::kEnded, {200, 150},
                               1000 + static_cast<unsigned>(seconds * 1000));
    launch.Frames(1);
    EXPECT_EQ(log.Take(), events) << seconds << " s";
  }
}

// Exhaustion holds back touchbeg and swipe but not the bookkeeping: the good swipe is stored and
// isSwipe stays set. The second gesture goes leftward by (-50, 50), which raises notswipe and
// clears the flag.
TEST_F(BattleInput, WhileExhaustedOnlyFailedReleasesAreRaised) {
  manager.exhausted = true;
  launch.Swipe({100, 100}, {200, 150});
  EXPECT_EQ(log.Take(), "") << "no touchbeg, no swipe";
  ExpectNear(EventManager::Of(launch.runtime()).Napram, {100, 50}, "the vector is still stored");
  EXPECT_TRUE(manager.isSwipe) << "the throw is still to be classified";

  launch.Swipe({300, 100}, {250, 150});
  EXPECT_EQ(log.Take(), "notswipe");
  EXPECT_FALSE(manager.isSwipe);
}

// A cancel is not a release. It neither raises notswipe nor clears isSwipe, which the press had
// set.
TEST_F(BattleInput, ACancelledTouchRaisesNothingAndLeavesTheSwipePending) {
  launch.Press({100, 100});
  EXPECT_EQ(log.Take(), "touchbeg");
  launch.input().InjectTouch(1, engine::TouchPhase::kCanceled, {150, 120});
  launch.Frames(2);
  EXPECT_EQ(log.Take(), "");
  EXPECT_TRUE(manager.isSwipe);
}

TEST_F(BattleInput, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  launch.Press({100, 100}, 1);
  launch.Frames(2);
  // The second finger goes down and up while the first is held. Had it been followed, its release
  // would have raised an event or moved the start point, and the final vector would not be (180,
  // 140) - (100, 100) = (80, 40).
  launch.Press({600, 300}, 2);
  launch.Release({700, 350}, 2);
  EXPECT_EQ(log.Take(), "touchbeg");
  launch.Release({180, 140}, 1);
  EXPECT_EQ(log.Take(), "swipe");
  ExpectNear(EventManager::Of(launch.runtime()).Napram, {80, 40}, "from the first finger");
}

// What counts is whether the hero was busy when the finger went down. The flag is cleared before
// the release, and (100, 50) would otherwise be a good swipe, yet notswipe comes because no
// beginning was recorded.
TEST_F(BattleInput, ATouchThatBeginsWhileTheHeroIsBusyIsNotRecorded) {
  Shoot::Of(launch.runtime()).anim_play = true;
  launch.Press({100, 100});
  Shoot::Of(launch.runtime()).anim_play = false;
  launch.Release({200, 150});
  EXPECT_EQ(log.Take(), "notswipe");
}

TEST_F(BattleInput, WithTheClockStoppedTouchesAreIgnoredButTheKeysThrow) {
  launch.runtime().clock().set_time_scale(0.0f);
  launch.Swipe({100, 100}, {200, 150});
  EXPECT_EQ(log.Take(), "");

  struct KeyCase {
    engine::Key key;
    Vec2 napram;
  };
  // Each key has its fixed vector, and all three are longer than 200: {200, 50} is about 206. They
  // are expected uncut, unlike a finger's swipe.
  for (const KeyCase& c :
       {KeyCase{engine::Key::kC, {200, 50}}, KeyCase{engine::Key::kX, {100, 200}},
        KeyCase{engine::Key::kZ, {150, 150}}}) {
    launch.Key(c.key, true);
    EXPECT_EQ(log.Take(), "touchbeg");
    EXPECT_TRUE(manager.isSwipe);
    launch.Key(c.key, false);
    EXPECT_EQ(log.Take(), "swipe");
    ExpectNear(EventManager::Of(launch.runtime()).Napram, c.napram, "key");
  }

  manager.exhausted = true;
  launch.Key(engine::Key::kZ, true);
  launch.Key(engine::Key::kZ, false);
  EXPECT_EQ(log.Take(), "") << "an exhausted hero throws by key no more than by finger";
}

// Handlers run in the order they subscribed, and subscribing twice means being called twice, hence
// "aba". Taking b off leaves both of a's entries in place.
TEST_F(BattleInput, EventsCallTheirHandlersInOrderAndForgetThoseTakenOff) {
  EventLog& second = launch.runtime().CreateObject("Second").AddComponent<EventLog>();
  std::string order;
  struct Marker : engine::Component {
    std::string* order = nullptr;
    char mark = ' ';
    void Mark() { *order += mark; }
  };
  auto& a = launch.runtime().CreateObject("A").AddComponent<Marker>();
  auto& b = launch.runtime().CreateObject("B").AddComponent<Marker>();
  a.order = b.order = &order;
  a.mark = 'a';
  b.mark = 'b';
  TouchAction event;
  event.Subscribe(a, &Marker::Mark);
  event.Subscribe(b, &Marker::Mark);
  event.Subscribe(a, &Marker::Mark);
  event.Raise();
  EXPECT_EQ(order, "aba");
  event.Unsubscribe(b, &Marker::Mark);
  event.Unsubscribe(b, &Marker::Mark);  // not subscribed any more: nothing happens
  order.clear();
  event.Raise();
  EXPECT_EQ(order, "aa");

  // A subscriber that is gone is never called.
  launch.runtime().Remove(a.object());
  // A removed subscriber needs no Unsubscribe: by the time this frame and the next Raise are over,
  // both of a's entries are gone and the event's size is zero.
  launch.Frames(1);
  order.clear();
  event.Raise();
  EXPECT_EQ(order, "");
  EXPECT_EQ(event.size(), 0u);

  // Takes off one handler of one component; its touchbeg subscription and the other log's handlers
  // keep working.
  EventManager::Of(launch.runtime()).swipe.Unsubscribe(second, &EventLog::Swiped);
  launch.Swipe({100, 100}, {200, 150});
  EXPECT_EQ(second.Take(), "touchbeg");
  EXPECT_EQ(log.Take(), "touchbeg swipe");
}

TEST_F(BattleInput, TheFirstManagerSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
  engine::Runtime& runtime = launch.runtime();
  // Scene 1 brings a manager of its own, so loading it creates the duplicate that has to give way
  // to the first. The `manager` reference stays usable below only because the first one survives.
  runtime.RegisterScene(1, [](engine::Runtime& scene) {
    scene.CreateObject("EventManager").AddComponent<EventManager>();
  });
  EXPECT_EQ(EventManager::Of(launch.runtime()).instance.get(), &manager);
  manager.exhausted = true;
  runtime.LoadScene(1);
  launch.Frames(2);
  EXPECT_EQ(EventManager::Of(launch.runtime()).instance.get(), &manager);
  EXPECT_TRUE(manager.exhausted) << "the instance keeps its state from one battle to the next";
  EXPECT_EQ(runtime.FindObjectsOfType<EventManager>().size(), 1u);
}

}  // namespace
}  // namespace gatehold
