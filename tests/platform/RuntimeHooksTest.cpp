/*
 * Pins down when the runtime calls a component's hooks and in what order, and how objects are
 * found, removed and placed under a parent. Most tests attach a Recorder, which appends a line for
 * each hook to a vector owned by the test, then change objects or run frames and compare that
 * journal with the expected lines. Small helper components act from inside a hook, to show that
 * objects may be made, activated or removed while the runtime is going through them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

namespace {

using engine::Runtime;
using engine::SceneObject;

// Writes every hook it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  // In the initialiser list label(std::move(label)) moves the parameter into the member of the
  // same name. The journal is held by reference, so several recorders write into one sequence and
  // their relative order can be compared.
  Recorder(std::vector<std::string>& journal, std::string label)
      : label(std::move(label)), journal_(journal) {}
  std::string label;

  void OnCreated() override { Note("created"); }
  void OnActivated() override { Note("activated"); }
  void OnDeactivated() override { Note("deactivated"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnPhysicsStep() override { Note("physics"); }

 private:
  void Note(const char* hook) { journal_.push_back(label + ":" + hook); }
  std::vector<std::string>& journal_;
};

// Works on a copy, so the test's journal stays whole. The colon makes the match exact: removing
// "activated" leaves "a:deactivated" in place.
std::vector<std::string> Without(std::vector<std::string> journal, const std::string& hook) {
  std::erase_if(journal, [&](const std::string& line) { return line.ends_with(":" + hook); });
  return journal;
}

TEST(RuntimeHooks, ObjectsMadeAtSceneLoadGetHooksAfterTheBuild) {
  Runtime runtime;
  std::vector<std::string> journal;
  runtime.RegisterScene(0, [&](Runtime& scene) {
    SceneObject& a = scene.CreateObject("A");
    a.AddComponent<Recorder>(journal, "a");
    SceneObject& b = scene.CreateObject("B", &a);
    b.AddComponent<Recorder>(journal, "b");
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Recorder>(journal, "hidden");
    // Switched off while the scene is still being built, so its recorder gets no hook at all,
    // although it was active when the recorder was added.
    hidden.SetActive(false);
    // This line comes first in the journal, which proves that no hook ran inside the build
    // function.
    journal.push_back("built");
  });
  runtime.LoadScene(0);
  runtime.RunFrames(2);
  // Created and activated come in pairs, object by object, but all first frames come before the
  // first ordinary frame.
  std::vector<std::string> expected = {"built",       "a:created", "a:activated", "b:created",
                                       "b:activated", "a:first",   "b:first",     "a:frame",
                                       "b:frame",     "a:frame",   "b:frame"};
  EXPECT_EQ(Without(journal, "physics"), expected);
}

TEST(RuntimeHooks, ObjectMadeDuringPlayAndActivatedLater) {
  Runtime runtime;
  std::vector<std::string> journal;
  // One frame is run beforehand, so the object is made during play and not before the first frame.
  runtime.RunFrames(1);
  SceneObject& later = runtime.CreateObject("Later");
  // Must come before AddComponent: during play an active object would give the recorder its
  // created and activated hooks at once.
  later.SetActive(false);
  later.AddComponent<Recorder>(journal, "later");
  runtime.RunFrames(1);
  EXPECT_TRUE(journal.empty()) << "an inactive object runs no hooks, not even created";

  later.SetActive(true);
  runtime.RunFrames(1);
  // Off and on again between two frames: both changes are reported, but created and first do not
  // come a second time.
  later.SetActive(false);
  later.SetActive(true);
  runtime.RunFrames(1);
  std::vector<std::string> expected = {"later:created", "later:activated",   "later:first",
                                       "later:frame",   "later:deactivated", "later:activated",
                                       "later:frame"};
  EXPECT_EQ(Without(journal, "physics"), expected);
}

// Adds a recorder to its own object the first time the object is activated.
class AddsOnActivation : public engine::Component {
 public:
  explicit AddsOnActivation(std::vector<std::string>& journal) : journal_(journal) {}
  void OnActivated() override {
    // The object is in the middle of its activation here, so the new recorder could be activated
    // both by AddComponent and by the activation still under way. The flag keeps later activations
    // from adding another one.
    if (!added_) object().AddComponent<Recorder>(journal_, "added");
    added_ = true;
  }

 private:
  std::vector<std::string>& journal_;
  bool added_ = false;
};

TEST(RuntimeHooks, AComponentAddedDuringActivationIsActivatedOnce) {
  Runtime runtime;
  std::vector<std::string> journal;
  SceneObject& object = runtime.CreateObject("Late");
  object.SetActive(false);
  object.AddComponent<AddsOnActivation>(journal);
  object.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"added:created", "added:activated"}));
  object.SetActive(false);
  object.SetActive(true);
  // Two activations in all, one for each time the object was switched on. A double call during the
  // first would make three.
  EXPECT_EQ(Without(journal, "deactivated"),
            (std::vector<std::string>{"added:created", "added:activated", "added:activated"}));
}

// Runs a callback at its first frame.
class AtFirstFrame : public engine::Component {
 public:
  explicit AtFirstFrame(std::function<void()> run) : run_(std::move(run)) {}
  void OnFirstFrame() override { run_(); }

 private:
  std::function<void()> run_;
};

TEST(RuntimeHooks, FirstFramesRunInOrderOfAddingWhateverTheOrderOfActivation) {
  Runtime runtime;
  std::vector<std::string> journal;
  // Makes an object that is switched off before it gets its recorder, so its hooks wait until the
  // test activates it.
  auto pooled = [&](const char* label) -> SceneObject& {
    SceneObject& object = runtime.CreateObject(label);
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, label);
    return object;
  };
  SceneObject& early = pooled("early");
  SceneObject& trigger = runtime.CreateObject("trigger");
  trigger.AddComponent<Recorder>(journal, "trigger");
  // Filled in below, after trigger exists, so that late comes after it in the order of adding. The
  // callback captures the pointer by reference and runs only in RunFrames, when it is set.
  SceneObject* late = nullptr;
  trigger.AddComponent<AtFirstFrame>([&] {
    late->SetActive(true);
    early.SetActive(true);
  });
  late = &pooled("late");
  runtime.RunFrames(2);
  // In frame one trigger's first frame activates late, then early. Late is still ahead of the pass
  // and gets its first and ordinary frame at once; early is behind it and gets both in frame two,
  // where it then runs before trigger.
  std::vector<std::string> expected = {
      "trigger:created", "trigger:activated", "trigger:first", "late:created", "late:activated",
      "early:created", "early:activated",
      // the pass had not reached the later one, and has gone past the earlier one
      "late:first", "trigger:frame", "late:frame", "early:first", "early:frame", "trigger:frame",
      "late:frame"};
  EXPECT_EQ(Without(journal, "physics"), expected);

  journal.clear();
  SceneObject& first = pooled("first");
  SceneObject& second = pooled("second");
  SceneObject& flicker = pooled("flicker");
  // Activated as second, flicker, first, yet the first frames come as first, second, which is the
  // order of adding. Flicker is off again before the frame runs, so its first frame is not lost
  // but waits for the next one in which it is active.
  second.SetActive(true);
  flicker.SetActive(true);
  first.SetActive(true);
  flicker.SetActive(false);
  runtime.RunFrames(1);
  flicker.SetActive(true);
  runtime.RunFrames(1);
  // Only first frames matter here. The objects from the first half are still running, but have had
  // theirs and add none.
  std::erase_if(journal, [](const std::string& line) { return !line.ends_with(":first"); });
  EXPECT_EQ(journal, (std::vector<std::string>{"first:first", "second:first", "flicker:first"}));
}

TEST(RuntimeHooks, ChildFollowsItsParentsActivity) {
  Runtime runtime;
  std::vector<std::string> journal;
  SceneObject& parent = runtime.CreateObject("Parent");
  SceneObject& child = runtime.CreateObject("Child", &parent);
  child.AddComponent<Recorder>(journal, "child");
  parent.SetActive(false);
  // active_self is the object's own flag, active also takes in the parent, so the two differ while
  // only the parent is off.
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active());
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_FALSE(child.active()) << "its own flag still holds it";
  child.SetActive(true);
  EXPECT_TRUE(child.active());
  // Only changes of the combined state are reported. Switching the child off under an inactive
  // parent adds no line, nor does switching the parent on while the child's own flag is off.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:created", "child:activated",
                                               "child:deactivated", "child:activated"}));
}

TEST(RuntimeHooks, FirstFrameRunsAtTimeScaleZeroButPhysicsDoesNot) {
  Runtime runtime;
  std::vector<std::string> journal;
  runtime.clock().set_time_scale(0.0f);
  runtime.CreateObject("A").AddComponent<Recorder>(journal, "a");
  // At time scale zero no game time passes, so no physics step falls due, while the frame hook
  // still runs in each of the 30 frames.
  runtime.RunFrames(30);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:first"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:physics"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:frame"), 30);
}

TEST(RuntimeHooks, PhysicsStepsFollowGameTime) {
  Runtime runtime;
  std::vector<std::string> journal;
  runtime.CreateObject("A").AddComponent<Recorder>(journal, "a");
  runtime.RunFrames(60);  // one second at 60 frames a second: 50 steps of 0.02 s
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:physics"), 50);
}

TEST(RuntimeHooks, RemovalHappensAtTheEndOfTheFrame) {
  Runtime runtime;
  std::vector<std::string> journal;
  SceneObject& doomed = runtime.CreateObject("Doomed");
  doomed.AddComponent<Recorder>(journal, "doomed");
  runtime.CreateObject("Child", &doomed);
  engine::Handle<SceneObject> handle = engine::HandleOf(doomed);
  runtime.RunFrames(1);
  // Removal has two stages: the object is deactivated and hidden from Find at once, but destroyed
  // only at the end of the next frame, together with its child. Until then references to it still
  // hold.
  runtime.Remove(doomed);
  EXPECT_TRUE(handle) << "still there until the frame ends";
  EXPECT_EQ(runtime.Find("Doomed"), nullptr) << "but no longer found";
  EXPECT_EQ(journal.back(), "doomed:deactivated");
  runtime.RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(runtime.FindIncludingInactive("Child"), nullptr);
  EXPECT_EQ(runtime.object_count(), 0u);
}

// A hook that removes and deactivates other objects while the runtime iterates.
class Saboteur : public engine::Component {
 public:
  SceneObject* victim = nullptr;
  void OnFrame() override {
    // The saboteurs spawned below have no victim, so they do nothing and the spawning stops after
    // one.
    if (!victim) return;
    victim->SetActive(false);
    runtime().Remove(*victim);
    runtime().CreateObject("Spawned").AddComponent<Saboteur>();
    // Cleared because the victim is gone once this frame ends; the next OnFrame would otherwise
    // use a dangling pointer.
    victim = nullptr;
  }
};

TEST(RuntimeHooks, HooksMayRemoveAndMakeObjectsWhileTheFrameRuns) {
  Runtime runtime;
  std::vector<std::string> journal;
  // Made before the victim, so its OnFrame runs first, and the victim must get no frame although
  // it was active when the frame began.
  SceneObject& saboteur = runtime.CreateObject("Saboteur").AddComponent<Saboteur>().object();
  SceneObject& victim = runtime.CreateObject("Victim");
  victim.AddComponent<Recorder>(journal, "victim");
  saboteur.GetComponent<Saboteur>()->victim = &victim;
  runtime.RunFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim:frame"), 0);
  EXPECT_NE(runtime.Find("Spawned"), nullptr);
  EXPECT_EQ(runtime.FindIncludingInactive("Victim"), nullptr);
}

TEST(RuntimeHooks, FindsByNameTagAndTypeAmongActiveObjects) {
  Runtime runtime;
  std::vector<std::string> journal;
  SceneObject& enemy = runtime.CreateObject("Claw");
  enemy.set_tag("Enemy");
  enemy.AddComponent<Recorder>(journal, "enemy");
  SceneObject& parked = runtime.CreateObject("Parked");
  parked.set_tag("Enemy");
  parked.SetActive(false);
  EXPECT_EQ(runtime.Find("Claw"), &enemy);
  EXPECT_EQ(runtime.Find("Parked"), nullptr);
  EXPECT_EQ(runtime.FindIncludingInactive("Parked"), &parked);
  // Two objects carry the tag, but the inactive one is left out.
  EXPECT_EQ(runtime.FindAllWithTag("Enemy").size(), 1u);
  EXPECT_EQ(runtime.FindObjectOfType<Recorder>(), enemy.GetComponent<Recorder>());
}

TEST(Transform, WorldAndLocalFollowTheParent) {
  Runtime runtime;
  SceneObject& parent = runtime.CreateObject("Parent");
  parent.set_position({10, 0});
  parent.set_rotation(90);
  parent.set_local_scale({2, 2});
  SceneObject& child = runtime.CreateObject("Child", &parent);
  // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
  // parent's (10, 0), which gives (10, 2).
  child.set_local_position({1, 0});
  EXPECT_NEAR(child.position().x, 10.0f, 1e-5);
  EXPECT_NEAR(child.position().y, 2.0f, 1e-5);
  EXPECT_FLOAT_EQ(child.rotation(), 90.0f);
  // Setting the world position goes the other way: (7, -3) is (-3, -3) from the parent, turned
  // back (-3, 3), and halved gives a local (-1.5, 1.5).
  child.set_position({7, -3});
  EXPECT_NEAR(child.position().x, 7.0f, 1e-5);
  EXPECT_NEAR(child.position().y, -3.0f, 1e-5);
  child.SetParent(nullptr);
  EXPECT_NEAR(child.position().x, 7.0f, 1e-5) << "a new parent keeps the world position";
}

}  // namespace

namespace {

struct Member : engine::Component {
  bool created = false;
  void OnCreated() override { created = true; }
};

// Makes a template's objects from its created hook, as pools do.
class Maker : public engine::Component {
 public:
  int made = 0;
  void OnCreated() override {
    for (int i = 0; i < 3; ++i) {
      // Called while the runtime is still handing out created hooks for the scene, so its set of
      // objects grows under that pass.
      SceneObject& member = runtime().Instantiate(
          [](SceneObject& root) { root.AddComponent<Member>(); }, "Member", &object());
      // By now the member has had its created hook, as it was made active; switching it off
      // afterwards does not undo that.
      member.SetActive(false);
      ++made;
    }
  }
};

TEST(RuntimeHooks, CreatedHooksMayMakeObjectsDuringASceneBuild) {
  Runtime runtime;
  runtime.RegisterScene(0, [](Runtime& scene) {
    scene.CreateObject("Pool").AddComponent<Maker>();
    // Stands behind the pool, to show that the objects made by the pool's hook do not push a later
    // one out.
    scene.CreateObject("After");
  });
  runtime.LoadScene(0);
  runtime.RunFrames(1);
  SceneObject* pool = runtime.Find("Pool");
  ASSERT_NE(pool, nullptr);
  // Children that are switched off still count, so all three members are listed.
  EXPECT_EQ(pool->children().size(), 3u);
  EXPECT_NE(runtime.Find("After"), nullptr);
  for (SceneObject* member : pool->children()) {
    EXPECT_FALSE(member->active());
    EXPECT_TRUE(member->GetComponent<Member>()->created) << "made active, so created at once";
  }
}

}  // namespace
