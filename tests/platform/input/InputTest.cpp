/*
 * Feeds made-up finger, mouse, key and focus input to Input and checks the touches and keys it
 * reports frame by frame. Input arrives either through the Inject calls, in screen coordinates
 * counted from the bottom, or through HandleEvent as SDL events counted from the top. Each
 * PollInput then turns what has gathered into the state of one frame, so the tests look at touches
 * and keys only after a poll. A held left mouse button is reported as a touch just like a finger,
 * which is why several tests run the same steps on both. In the last test a runtime does the
 * polling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticEvents.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// One way of putting a finger on the screen: the touch screen or the mouse.
struct Pointer {
  // Goes into failure messages, and also decides whether from_mouse is expected, so "mouse" must
  // stay spelled as it is.
  std::string name;
  std::function<void(Input&, Vec2)> down;
  std::function<void(Input&, Vec2)> move;
  std::function<void(Input&, Vec2)> up;
};

// The finger keeps one id, 7, through all three calls, so a move or release finds the touch its
// press began, and a second press counts as the same finger again. The mouse calls need no id.
std::vector<Pointer> Pointers() {
  return {
      {"finger", [](Input& in, Vec2 p) { in.InjectTouch(7, TouchPhase::kBegan, p); },
       [](Input& in, Vec2 p) { in.InjectTouch(7, TouchPhase::kMoved, p); },
       [](Input& in, Vec2 p) { in.InjectTouch(7, TouchPhase::kEnded, p); }},
      {"mouse", [](Input& in, Vec2 p) { in.InjectMouseButton(true, p); },
       [](Input& in, Vec2 p) { in.InjectMouseMotion(p); },
       [](Input& in, Vec2 p) { in.InjectMouseButton(false, p); }},
  };
}

// The small tolerance leaves room for float rounding when positions are scaled and flipped.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Input, MouseAndTouchGiveTheSamePhasesAndPositions) {
  struct Step {
    char action;  // d(own), m(ove), u(p), or '-' for nothing before the frame
    Vec2 at;
    TouchPhase phase;
    Vec2 position;
    // Measured from the position one frame earlier, not from the start: the release at {160, 700}
    // after {150, 120} gives {10, 580}.
    Vec2 delta;
  };
  const std::vector<Step> steps = {
      {'d', {100, 100}, TouchPhase::kBegan, {100, 100}, {0, 0}},
      {'m', {150, 120}, TouchPhase::kMoved, {150, 120}, {50, 20}},
      {'-', {}, TouchPhase::kStationary, {150, 120}, {0, 0}},
      {'u', {160, 700}, TouchPhase::kEnded, {160, 700}, {10, 580}},
  };
  for (const Pointer& pointer : Pointers()) {
    // A new Input for each pointer, so no touch or id is left over from the run before.
    Input input;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      if (step.action == 'd') pointer.down(input, step.at);
      if (step.action == 'm') pointer.move(input, step.at);
      if (step.action == 'u') pointer.up(input, step.at);
      // One poll for each step, so every action gets a frame to itself and the '-' step shows what
      // a frame without events reports.
      input.PollInput();
      std::string what = pointer.name + " step " + std::to_string(i);
      ASSERT_EQ(input.touch_count(), 1) << what;
      const Touch& touch = input.GetTouch(0);
      EXPECT_EQ(touch.phase, step.phase) << what << ": " << engine::ToString(touch.phase);
      ExpectNear(touch.position, step.position, what);
      ExpectNear(touch.delta, step.delta, what);
      ExpectNear(touch.start_position, {100, 100}, what);
      EXPECT_EQ(touch.from_mouse, pointer.name == "mouse");
    }
    // The kEnded phase lasts for one poll; this next one drops the touch from the list.
    input.PollInput();
    EXPECT_EQ(input.touch_count(), 0) << pointer.name << ": an ended touch is gone a frame later";
  }
}

TEST(Input, RawSdlEventsMapToTheLowerLeftOrigin) {
  Input input;
  input.SetScreenSize(800, 600);
  // SDL's top left corner, in each kind of coordinate.
  input.HandleEvent(engine::synthetic_events::Finger(SDL_FINGERDOWN, 3, 1, 0.0f, 0.0f));
  // Sent in the same frame as the finger, yet kept as a touch of its own. SDL's y of 600 is the
  // bottom edge, so it becomes 600 - 600 = 0.
  input.HandleEvent(engine::synthetic_events::MouseButton(true, 800, 600));
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 2);
  ExpectNear(input.GetTouch(0).position, {0, 600}, "finger at SDL's top left");
  ExpectNear(input.GetTouch(1).position, {800, 0}, "mouse at SDL's bottom right");
}

TEST(Input, HighDpiMouseIsScaledToDrawablePixels) {
  Input input;
  // The first pair is the size in pixels, the second the size in window points, which SDL's mouse
  // events use. Here a point is two pixels: {320, 180} becomes {640, 360} from the top, and 1440 -
  // 360 = 1080 from the bottom.
  input.SetScreenSize(2560, 1440, 1280, 720);
  input.HandleEvent(engine::synthetic_events::MouseButton(true, 320, 180));
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 1);
  ExpectNear(input.GetTouch(0).position, {640, 1080}, "window point to pixel");
}

TEST(Input, ADenseScreenIsMeasuredInPointsAsWellAsPixels) {
  Input input;
  input.SetScreenSize(2532, 1170, 844, 390);
  EXPECT_EQ(input.screen_points(), (Vec2{844, 390}));
  EXPECT_EQ(input.screen_size(), (Vec2{2532, 1170}));
  // 2532 / 844 and 1170 / 390 are both 3.
  EXPECT_FLOAT_EQ(input.pixels_per_point(), 3.0f);
  input.HandleEvent(engine::synthetic_events::MouseButton(true, 100, 90));  // window points
  input.PollInput();
  // 100 * 3 = 300 across; 90 * 3 = 270 from the top, which is 1170 - 270 = 900 from the bottom.
  ExpectNear(input.GetTouch(0).position, {300, 900}, "in pixels");
  // Points count from the bottom as well, so converting only divides by 3 and does not flip y: 900
  // / 3 = 300, the same as 390 - 90.
  ExpectNear(input.PointsFromPixels(input.GetTouch(0).position), {100, 300}, "in points");
  ExpectNear(input.PixelsFromPoints({100, 300}), {300, 900}, "and back");

  // One pixel a point: positions come back bit for bit.
  input.SetScreenSize(1280, 720);
  // Compared exactly, without ExpectNear: most of these values have no exact float form, so a
  // needless scaling back and forth could show up in the last bit.
  for (Vec2 p : {Vec2{0.1f, 0.7f}, Vec2{1151.3f, 647.9f}, Vec2{333.333f, 1e-3f}})
    EXPECT_EQ(input.PointsFromPixels(p), p);
}

// A slow frame can hold a whole swipe: the touch still begins where the finger went down, and
// carries the times of its first and last events.
TEST(Input, AWholeSwipeInsideOneFrameKeepsWhereAndWhenItBegan) {
  for (bool mouse : {false, true}) {
    Input input;
    if (mouse) {
      input.InjectMouseButton(true, {100, 100}, 5000);
      // This is a raw SDL event, so y is given from the top. No screen size was set, so the
      // default height of 720 applies and the motion lands at {150, 130}, like the finger's move.
      SDL_Event motion = engine::synthetic_events::MouseMotion(150, 720 - 130, true);
      // SDL event structs all start with type and timestamp, so the common view sets the motion
      // event's time, in milliseconds.
      motion.common.timestamp = 5060;
      input.HandleEvent(motion);
      input.InjectMouseButton(false, {200, 150}, 5140);
    } else {
      input.InjectTouch(3, TouchPhase::kBegan, {100, 100}, 5000);
      input.InjectTouch(3, TouchPhase::kMoved, {150, 130}, 5060);
      input.InjectTouch(3, TouchPhase::kEnded, {200, 150}, 5140);
    }
    const char* what = mouse ? "mouse" : "finger";
    // The first poll takes in the press and the move but holds the release back. That gives kBegan
    // already at {150, 130}, with start_position still at {100, 100}.
    input.PollInput();
    const Touch& began = input.GetTouch(0);
    EXPECT_EQ(began.phase, TouchPhase::kBegan) << what;
    ExpectNear(began.start_position, {100, 100}, what);
    ExpectNear(began.position, {150, 130}, what);
    // The release that was held back comes out now, without any new event.
    input.PollInput();
    const Touch& ended = input.GetTouch(0);
    EXPECT_EQ(ended.phase, TouchPhase::kEnded) << what;
    ExpectNear(ended.start_position, {100, 100}, what);
    ExpectNear(ended.position, {200, 150}, what);
    ASSERT_TRUE(ended.has_event_times()) << what;
    // From the press at 5000 to the release at 5140 is 140 ms, although the two polls ran straight
    // after each other. The time comes from the events and not from the frames.
    EXPECT_DOUBLE_EQ(ended.event_seconds(), 0.14) << what;
  }
  Input untimed;  // events without times: the frames must tell
  untimed.InjectTouch(3, TouchPhase::kBegan, {100, 100});
  untimed.PollInput();
  EXPECT_FALSE(untimed.GetTouch(0).has_event_times());
}

// Presses and releases of one pointer that fall into the same gap are spread over later frames in
// their order, so no phase is lost.
TEST(Input, ATapWithinOneFrameStillBeginsBeforeItEnds) {
  for (const Pointer& pointer : Pointers()) {
    Input input;
    pointer.down(input, {10, 10});
    pointer.up(input, {12, 10});
    pointer.down(input, {300, 300});  // a second tap of the same finger, same frame
    std::vector<TouchPhase> phases;
    std::vector<float> xs;
    // Three polls use up the three queued actions; two more show that the second tap, never
    // released, stays down as kStationary.
    for (int frame = 0; frame < 5; ++frame) {
      input.PollInput();
      // Collecting from the whole list also checks the count: five entries after five frames mean
      // one touch in each, so the two taps never overlap.
      for (const Touch& touch : input.touches()) {
        phases.push_back(touch.phase);
        xs.push_back(touch.position.x);
      }
    }
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::kBegan, TouchPhase::kEnded, TouchPhase::kBegan,
                                       TouchPhase::kStationary, TouchPhase::kStationary}))
        << pointer.name;
    EXPECT_EQ(xs, (std::vector<float>{10, 12, 300, 300, 300})) << pointer.name;
  }
}

// SDL can send a mouse press again as a finger and a finger again as a mouse press, each marked
// with a special device id. Taking both would count one press twice.
TEST(Input, CopiesThatSdlMakesOfTheOtherDeviceAreDropped) {
  Input input;
  input.HandleEvent(
      engine::synthetic_events::Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));
  SDL_Event from_touch = engine::synthetic_events::MouseButton(true, 10, 10);
  from_touch.button.which = SDL_TOUCH_MOUSEID;
  input.HandleEvent(from_touch);
  // A real mouse event this time, but with the right button, which makes no touch.
  input.HandleEvent(engine::synthetic_events::MouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  input.PollInput();
  EXPECT_EQ(input.touch_count(), 0);
}

TEST(Input, FocusLossCancelsEveryHeldFingerAndNeverEndsThem) {
  Input input;
  input.InjectTouch(1, TouchPhase::kBegan, {100, 100});
  input.InjectMouseButton(true, {400, 400});
  input.InjectKey(Key::kC, true);
  input.PollInput();
  // One call has to reach the finger, the mouse and the keys, since their releases may never
  // arrive once the focus is elsewhere.
  input.InjectFocusLost();
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kCanceled);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::kCanceled);
  EXPECT_FALSE(input.GetKey(Key::kC));

  // The releases that follow when the player comes back end nothing.
  input.InjectTouch(1, TouchPhase::kEnded, {300, 100});
  // The mouse touch was already cancelled, so this finds nothing to end; otherwise a kEnded at
  // {500, 400} would look like a finished drag.
  input.InjectMouseButton(false, {500, 400});
  input.InjectKey(Key::kC, false);
  input.PollInput();
  // The cancelled touches had their one frame in the last poll and are gone, and the late releases
  // bring nothing back.
  EXPECT_EQ(input.touch_count(), 0);
  EXPECT_FALSE(input.GetKeyUp(Key::kC)) << "a key held through focus loss is no release";
}

// A cancel waits its turn as a release does: the touch is first seen as kBegan, so whoever follows
// it never gets a kCanceled for a touch they have not seen begin.
TEST(Input, FocusLossInTheFrameATouchBeganCancelsItOneFrameLater) {
  Input input;
  input.InjectTouch(1, TouchPhase::kBegan, {100, 100});
  input.InjectFocusLost();
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kBegan);
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::kCanceled);
}

// Each case holds the mouse and a finger and takes one of them away. The other must stay
// kStationary, which shows that a cancel reaches only the pointer it is meant for.
TEST(Input, AMouseThatLeavesTheWindowWhileHeldIsCanceled) {
  struct Case {
    std::string name;
    std::function<void(Input&)> leave;
  };
  const std::vector<Case> cases = {
      {"leave event", [](Input& in) { in.InjectMouseLeave(); }},
      {"dragged past the edge",
       [](Input& in) {
         // An x of -40 lies left of the screen. The touch is cancelled, not moved or clamped to
         // the edge.
         in.InjectMouseMotion({-40, 300});
       }},
      {"finger slid off", [](Input& in) { in.InjectTouch(0, TouchPhase::kCanceled, {}); }},
  };
  for (const Case& c : cases) {
    Input input;
    // The mouse goes down first, which puts it at index 0 and the finger at index 1. The checks
    // below count on that order.
    input.InjectMouseButton(true, {200, 300});
    input.InjectTouch(0, TouchPhase::kBegan, {600, 300});
    input.PollInput();
    c.leave(input);
    input.PollInput();
    ASSERT_EQ(input.touch_count(), 2) << c.name;
    bool finger_case = c.name == "finger slid off";
    EXPECT_EQ(input.GetTouch(0).phase,
              finger_case ? TouchPhase::kStationary : TouchPhase::kCanceled)
        << c.name;
    EXPECT_EQ(input.GetTouch(1).phase,
              finger_case ? TouchPhase::kCanceled : TouchPhase::kStationary)
        << c.name;
    // The finger's cancel comes with an empty position and the drag ends at -40, yet x stays at
    // 600 and 200, the last places inside the screen.
    EXPECT_EQ(input.GetTouch(finger_case ? 1 : 0).position.x, finger_case ? 600.0f : 200.0f)
        << c.name << ": a cancelled touch keeps its last position";
  }

  Input hovering;
  // The false says that the button is up, so this is plain hovering and the leave after it has
  // nothing to cancel.
  hovering.InjectMouseMotion({200, 300}, false);
  hovering.InjectMouseLeave();
  hovering.PollInput();
  EXPECT_EQ(hovering.touch_count(), 0) << "a mouse without its button held is no touch";
}

TEST(Input, FingersAreListedOldestFirstAndIdsAreReused) {
  Input input;
  input.InjectTouch(100, TouchPhase::kBegan, {10, 10});
  input.PollInput();
  input.InjectTouch(200, TouchPhase::kBegan, {20, 20});
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 2);
  EXPECT_EQ(input.GetTouch(0).position.x, 10.0f);
  // Ids are small numbers given out by Input, starting at 0, and not the 100 and 200 that the
  // events carry.
  EXPECT_EQ(input.GetTouch(0).id, 0);
  EXPECT_EQ(input.GetTouch(1).id, 1);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::kBegan);

  input.InjectTouch(100, TouchPhase::kEnded, {10, 10});
  input.PollInput();
  // The first poll reports finger 100 as kEnded; only this second one removes it and frees its id.
  input.PollInput();
  ASSERT_EQ(input.touch_count(), 1);
  EXPECT_EQ(input.GetTouch(0).id, 1) << "the second finger is now the first of the list";
  input.InjectTouch(300, TouchPhase::kBegan, {30, 30});
  input.PollInput();
  // FindTouch goes by id, while GetTouch goes by place in the list. The two no longer match here,
  // because the touch with id 1 moved to the front.
  ASSERT_NE(input.FindTouch(0), nullptr);
  EXPECT_EQ(input.FindTouch(0)->position.x, 30.0f) << "the freed id 0 is taken again";
}

TEST(Input, KeysReportDownAndUpForOneFrame) {
  Input input;
  input.InjectKey(Key::kX, true);
  input.PollInput();
  EXPECT_TRUE(input.GetKeyDown(Key::kX));
  EXPECT_TRUE(input.GetKey(Key::kX));
  // Another key stays up, so a press is not reported for keys in general.
  EXPECT_FALSE(input.GetKeyDown(Key::kZ));

  input.HandleEvent(engine::synthetic_events::KeyEvent(Key::kX, true, /*repeat=*/true));
  input.PollInput();
  EXPECT_FALSE(input.GetKeyDown(Key::kX)) << "auto-repeat is no new press";
  EXPECT_TRUE(input.GetKey(Key::kX));

  input.InjectKey(Key::kX, false);
  input.PollInput();
  EXPECT_TRUE(input.GetKeyUp(Key::kX));
  EXPECT_FALSE(input.GetKey(Key::kX));
  // With no new event the release flag clears, so GetKeyUp is true for one frame only.
  input.PollInput();
  EXPECT_FALSE(input.GetKeyUp(Key::kX));

  // Down and up between two frames: both are seen in the same frame.
  input.InjectKey(Key::kF11, true);
  input.InjectKey(Key::kF11, false);
  // Unlike a touch, a key needs no second frame here: down and up are separate flags, and one poll
  // can set both.
  input.PollInput();
  EXPECT_TRUE(input.GetKeyDown(Key::kF11));
  EXPECT_TRUE(input.GetKeyUp(Key::kF11));
}

TEST(Input, ScreenSizeRefusesNonsenseAndKeepsTheLastGoodOne) {
  engine::log::Capture log;
  Input input;
  // The size in force before any SetScreenSize call. Other tests lean on it when they flip y by
  // hand.
  EXPECT_EQ(input.screen_width(), 1280);
  EXPECT_EQ(input.screen_height(), 720);
  input.SetScreenSize(1920, 1080);
  // A bad width refuses the whole call. The height passed here equals the current one, so the
  // width is what shows that the old size was kept.
  input.SetScreenSize(0, 1080);
  EXPECT_EQ(input.screen_width(), 1920);
  EXPECT_EQ(input.screen_height(), 1080);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "0x1080"));
}

// The runtime polls input at the start of the frame, so each-frame hooks see this frame's touch.
TEST(Input, ComponentsSeeTheTouchInTheFrameItBegins) {
  // Notes the phase of every touch once a frame, so the length of the list also tells in how many
  // frames a touch was seen.
  struct Watcher : engine::Component {
    std::vector<TouchPhase> seen;
    void OnFrame() override {
      auto* input = runtime().FindSystem<Input>();
      for (const Touch& touch : input->touches()) seen.push_back(touch.phase);
    }
  };
  engine::Runtime runtime;
  Input& input = runtime.AddSystem<Input>();
  Watcher& watcher = runtime.CreateObject("Watcher").AddComponent<Watcher>();
  // A frame without touches first, which must add nothing to the list.
  runtime.RunFrames(1);
  input.InjectTouch(0, TouchPhase::kBegan, {5, 5});
  runtime.RunFrames(1);
  input.InjectTouch(0, TouchPhase::kEnded, {5, 5});
  // Two frames for one release: the first sees kEnded, and the second must find the list empty, or
  // a third entry would appear.
  runtime.RunFrames(2);
  EXPECT_EQ(watcher.seen, (std::vector<TouchPhase>{TouchPhase::kBegan, TouchPhase::kEnded}));
}

}  // namespace
