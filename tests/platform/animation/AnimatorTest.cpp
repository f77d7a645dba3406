/*
 * Plays small state machines on a scene object and checks which state they reach and which
 * operations their timed events call. A shared controller holds the states, events and transitions
 * as constant data, while each animator keeps its own current state and waiting triggers. Running
 * the runtime advances the animators through the animation system; events call operations by name
 * on the object's components, and the actor writes those calls down. Further tests cover the show
 * callback, which gets the state, its time and a figure found by name, and the logging of faulty
 * data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/Sprite.h"

namespace {

using engine::AnimationFrame;
using engine::AnimationLayer;
using engine::AnimationState;
using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;

// An enemy-like controller: idles, attacks with a blow at 0.3 s, dies and ends with "Inactive".
std::shared_ptr<const AnimatorController> EnemyController() {
  AnimationLayer layer;
  layer.name = "Base";
  // Idle comes first and is where an animator starts. Flurry lists its later event first, so that
  // firing in order has to come from the times and not from the list. Mumble calls an operation
  // that the actor does not register.
  layer.states = {
      AnimationState{.name = "Idle", .length = 1.0f, .loop = true},
      AnimationState{.name = "Attack", .length = 0.5f, .next = "Idle", .events = {{0.3f, "DoDmg"}}},
      AnimationState{.name = "Death", .length = 1.0f, .events = {{1.0f, "Inactive"}}},
      AnimationState{.name = "Flurry",
                     .length = 0.1f,
                     .loop = true,
                     .events = {{0.08f, "Second"}, {0.02f, "First"}}},
      AnimationState{.name = "Mumble", .length = 0.25f, .loop = true, .events = {{0.1f, "Nobody"}}},
  };
  // Each entry gives the source state, the trigger and the target state. An empty source ties the
  // transition to no particular state, while Attack can only be taken from Idle.
  layer.transitions = {
      {"Idle", "Attack", "Attack"}, {"", "Death", "Death"},   {"Death", "AfterDeath", "Idle"},
      {"", "Flurry", "Flurry"},     {"", "Mumble", "Mumble"},
  };
  return std::make_shared<const AnimatorController>(std::vector<AnimationLayer>{layer}, "Enemy");
}

// Writes down each operation the animations call on it.
class Actor : public engine::Component {
 public:
  std::vector<std::string> calls;
  bool deactivate_on_inactive = false;

  void OnCreated() override {
    for (const char* name : {"DoDmg", "Inactive", "First", "Second"}) {
      // Capturing the bare pointer is fine because it points to a string literal, which outlives
      // the component.
      RegisterOperation(name, [this, name] {
        calls.emplace_back(name);
        if (calls.back() == "Inactive" && deactivate_on_inactive) {
          // The trigger is set just before the object goes inactive, so it is still waiting at
          // that moment; the test then checks that it does not survive into the next activation.
          object().GetComponent<Animator>()->SetTrigger("AfterDeath");
          object().SetActive(false);
        }
      });
    }
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }
};

struct Animation : ::testing::Test {
  engine::Runtime runtime;
  engine::AnimationSystem& system = runtime.AddSystem<engine::AnimationSystem>(runtime);
  // Declared before the animator, which takes it in its initializer; the members are built in this
  // order.
  std::shared_ptr<const AnimatorController> controller = EnemyController();
  SceneObject& enemy = runtime.CreateObject("Enemy");
  Actor& actor = enemy.AddComponent<Actor>();
  Animator& animator = enemy.AddComponent<Animator>(controller);
};

// Runs the same test at several frame lengths: some land on the event's 0.3 s, some step past it.
class FrameLength : public Animation, public ::testing::WithParamInterface<double> {};

TEST_P(FrameLength, EventFiresExactlyOncePerPassThroughItsMoment) {
  double frame = GetParam();
  animator.SetTrigger("Attack");
  // Longer than the attack's 0.5 s, so the event's moment at 0.3 s is passed once and the state
  // moves on to Idle.
  runtime.RunSeconds(0.6, frame);
  EXPECT_EQ(actor.Count("DoDmg"), 1);
  runtime.RunSeconds(1.0, frame);
  EXPECT_EQ(actor.Count("DoDmg"), 1);
  EXPECT_EQ(animator.current_state(), "Idle") << "the attack went on to idle";
  animator.SetTrigger("Attack");
  runtime.RunSeconds(1.0, frame);
  EXPECT_EQ(actor.Count("DoDmg"), 2);
}

INSTANTIATE_TEST_SUITE_P(Animator, FrameLength,
                         ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.1, 0.15, 0.3, 1.0 / 3.0));

TEST_F(Animation, LongFrameFiresEveryMomentItJumpsOverInOrderAndLoopsFireAgain) {
  animator.Play("Flurry");
  runtime.RunFrames(1, 1.0 / 3.0);  // 3.3 loops of 0.1 s
  // Events fall at 0.02, 0.08, 0.12, 0.18, 0.22, 0.28 and 0.32 s. The next one, at 0.38 s, lies
  // beyond the frame's end at 0.333 s.
  std::vector<std::string> expected = {"First", "Second", "First", "Second",
                                       "First", "Second", "First"};
  EXPECT_EQ(actor.calls, expected);
  // Brings the total to 1.0 s, ten loops, with the last event at 0.98 s and the next only at 1.02
  // s.
  runtime.RunFrames(2, 1.0 / 3.0);
  EXPECT_EQ(actor.Count("First"), 10);
  EXPECT_EQ(actor.Count("Second"), 10);
}

TEST_F(Animation, NothingAdvancesOrFiresAtTimeScaleZeroUnlessOnRealTime) {
  animator.SetTrigger("Attack");
  runtime.clock().set_time_scale(0.0f);
  runtime.RunSeconds(2.0);
  EXPECT_EQ(animator.current_state(), "Idle");
  // With no time passing the transition is not taken either, so the trigger stays set and can
  // start the attack later.
  EXPECT_TRUE(animator.IsTriggerSet("Attack"));
  EXPECT_EQ(actor.Count("DoDmg"), 0);

  animator.set_unscaled_time(true);  // a load screen's gate
  runtime.RunSeconds(1.0);
  EXPECT_EQ(actor.Count("DoDmg"), 1);
}

TEST_F(Animation, TriggerWaitsForATransitionThatTakesIt) {
  animator.SetTrigger("Death");
  runtime.RunFrames(1);
  EXPECT_EQ(animator.current_state(), "Death");
  EXPECT_FALSE(animator.IsTriggerSet("Death")) << "the transition consumed it";

  animator.SetTrigger("Attack");  // only from Idle
  // Death lasts 1 s and its event sits exactly on the end. Holding the last moment for another
  // second must not fire it again.
  runtime.RunSeconds(2.0);
  EXPECT_EQ(animator.current_state(), "Death") << "a state without loop or next holds";
  EXPECT_TRUE(animator.IsTriggerSet("Attack"));
  EXPECT_EQ(actor.Count("Inactive"), 1);

  animator.SetTrigger("AfterDeath");
  // One transition is taken per frame: this one reaches Idle, and the Attack trigger that was left
  // waiting is used on the following frame.
  runtime.RunFrames(1);
  EXPECT_EQ(animator.current_state(), "Idle");
  runtime.RunFrames(1);
  EXPECT_EQ(animator.current_state(), "Attack") << "the waiting trigger is taken at last";
  EXPECT_FALSE(animator.IsTriggerSet("Attack"));

  animator.SetTrigger("Death");
  // Withdrawn before a frame could see it, so the attack goes on.
  animator.ResetTrigger("Death");
  runtime.RunFrames(1);
  EXPECT_EQ(animator.current_state(), "Attack");
}

TEST_F(Animation, EventThatDeactivatesItsObjectStopsTheAnimatorSafely) {
  // The object is now switched off from within an event call, while its own animator is still in
  // the middle of advancing.
  actor.deactivate_on_inactive = true;
  animator.SetTrigger("Death");
  runtime.RunSeconds(3.0);
  EXPECT_FALSE(enemy.active());
  EXPECT_EQ(actor.Count("Inactive"), 1);

  enemy.SetActive(true);  // back from the pool: starts over
  EXPECT_EQ(animator.current_state(), "Idle");
  EXPECT_FALSE(animator.IsTriggerSet("AfterDeath"));
  runtime.RunSeconds(1.0);
  EXPECT_EQ(actor.Count("Inactive"), 1);
}

TEST_F(Animation, MissingOperationIsLoggedOncePerControllerAndOperation) {
  engine::log::Capture log;
  SceneObject& twin = runtime.CreateObject("Twin");
  Animator& twin_animator = twin.AddComponent<Animator>(controller);
  animator.Play("Mumble");
  twin_animator.Play("Mumble");
  // Two animators loop a 0.25 s state for 2 s, about eight passes each, and still share a single
  // line in the log because they share the controller.
  runtime.RunSeconds(2.0);
  EXPECT_EQ(log.Count("'Nobody'"), 1);
  EXPECT_TRUE(log.Contains(engine::log::Level::kWarning, "Nobody"));

  // A trigger that the controller does not know is also reported just once, however often it is
  // set.
  animator.SetTrigger("NoSuchTrigger");
  animator.SetTrigger("NoSuchTrigger");
  EXPECT_EQ(log.Count("NoSuchTrigger"), 1);
}

TEST_F(Animation, ShowSeesTheStateAndItsTimeAfterEachAdvance) {
  // The callback below captures this by reference, so it has to outlive the frames that are run.
  std::vector<float> normalized;
  AnimationLayer layer;
  layer.states = {AnimationState{
      .name = "Bob", .length = 0.5f, .loop = true, .show = [&](const AnimationFrame& frame) {
        EXPECT_EQ(frame.state, "Bob");
        EXPECT_EQ(&frame.object, &enemy);
        normalized.push_back(frame.normalized_time);
      }}};
  animator.set_controller(
      std::make_shared<const AnimatorController>(std::vector<AnimationLayer>{layer}));
  runtime.RunFrames(3, 0.125);
  // A frame of 0.125 s is a quarter of the 0.5 s state. These values are exact in binary, which
  // allows comparing floats for equality.
  EXPECT_EQ(normalized, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  runtime.RunFrames(2, 0.125);
  // Five quarters have passed, so one whole loop is taken off and 0.25 remains.
  EXPECT_EQ(normalized.back(), 0.25f) << "the loop started over";
  EXPECT_EQ(animator.current_state(), "Bob");
}

TEST_F(Animation, ShowGetsTheNamedFigureAndItsPictureUntilTheFigureIsRemoved) {
  std::vector<std::pair<SceneObject*, engine::Sprite*>> seen;
  AnimationLayer layer;
  layer.states = {AnimationState{
      .name = "Bob", .length = 1.0f, .loop = true, .show = [&](const AnimationFrame& frame) {
        seen.emplace_back(frame.figure, frame.figure_sprite);
      }}};
  // The last argument names the figure to look for among the animated object's descendants.
  animator.set_controller(
      std::make_shared<const AnimatorController>(std::vector<AnimationLayer>{layer}, "", "Visual"));
  runtime.RunFrames(1, 0.1);  // no figure yet
  SceneObject& holder = runtime.CreateObject("Holder", &enemy);
  SceneObject& first = runtime.CreateObject("Visual", &holder);  // found below the first level
  runtime.RunFrames(1, 0.1);
  auto& picture = first.AddComponent<engine::Sprite>();  // a picture added after the figure
  runtime.RunFrames(1, 0.1);
  runtime.Remove(first);
  // Removal takes effect at the end of a frame, so the first of these two still shows the old
  // figure and the second shows none.
  runtime.RunFrames(2, 0.1);  // gone at the end of the first
  SceneObject& second = runtime.CreateObject("Visual", &enemy);
  runtime.RunFrames(1, 0.1);
  using Seen = std::pair<SceneObject*, engine::Sprite*>;
  // One entry per frame run, six in all. The figure and its sprite are looked up afresh when they
  // appear, so neither has to exist when the controller is set.
  EXPECT_EQ(seen, (std::vector<Seen>{{nullptr, nullptr},
                                     {&first, nullptr},
                                     {&first, &picture},
                                     {&first, &picture},
                                     {nullptr, nullptr},
                                     {&second, nullptr}}));
}

TEST(AnimatorControllerData, MistakesAreLoggedAndLeftOut) {
  engine::log::Capture log;
  AnimationLayer layer;
  // The event at 2 s lies past the end of a state left at its default length, and the transition
  // below leads to a state that does not exist. Both are dropped, but the state itself is kept.
  layer.states = {AnimationState{.name = "Idle", .events = {{2.0f, "Late"}}}};
  layer.transitions = {{"Idle", "Go", "Nowhere"}};
  AnimatorController controller({layer}, "Broken");
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "'Nowhere'"));
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "'Late'"));
  EXPECT_TRUE(controller.layers()[0].transitions.empty());
  EXPECT_TRUE(controller.layers()[0].states[0].events.empty());
}

}  // namespace
