/*
 * Tests build their own Runtime, fill it directly or through a scene's builder, and then change
 * objects from inside hooks or between frames. Removal has two steps: Remove switches an object
 * and what hangs below it off at once, and the next frame takes them out of the lookups and the
 * count. The tests therefore check activity before RunFrames and absence after it. Tally counts
 * the hooks an object's components hear, while two one-shot components switch their own object
 * during that same round of calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

// Hooks that change the object list, the hierarchy or activity while the runtime walks them.
namespace {

using engine::Runtime;
using engine::SceneObject;

using Journal = std::vector<std::string>;

// Makes objects from its deactivation hook, enough of them to move the runtime's object list.
class SpawnsOnDeactivation : public engine::Component {
 public:
  void OnDeactivated() override {
    // Eight Menu objects with 64 spawns each add 512 entries while the unloading scene is being
    // walked.
    for (int i = 0; i < 64; ++i) runtime().CreateObject("Spawned");
  }
};

TEST(SceneLifetime, DeactivationHooksMayMakeObjectsWhileASceneUnloads) {
  Runtime runtime;
  runtime.RegisterScene(0, [](Runtime& scene) {
    for (int i = 0; i < 8; ++i) scene.CreateObject("Menu").AddComponent<SpawnsOnDeactivation>();
  });
  runtime.RegisterScene(1, [](Runtime& scene) { scene.CreateObject("Battle"); });
  runtime.LoadScene(0);
  runtime.RunFrames(1);
  runtime.LoadScene(1);
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.current_scene(), 1);
  EXPECT_EQ(runtime.FindIncludingInactive("Menu"), nullptr);
  EXPECT_EQ(runtime.FindIncludingInactive("Spawned"), nullptr)
      << "what the old scene's hooks made on its way out goes with it";
  // Battle alone is left. With the 8 Menu and 512 Spawned objects still listed, the count would be
  // 521.
  EXPECT_EQ(runtime.object_count(), 1u);
}

// Adding a component to an active object calls OnActivated straight away, so a live Tally reads 1
// before anything is switched.
struct Tally : engine::Component {
  int activated = 0;
  int deactivated = 0;
  void OnActivated() override { ++activated; }
  void OnDeactivated() override { ++deactivated; }
};

TEST(SceneLifetime, AChildMovedOutOfARemovedParentStaysWithItsNewParent) {
  Runtime runtime;
  SceneObject& doomed = runtime.CreateObject("Doomed");
  SceneObject& keeper = runtime.CreateObject("Keeper");
  SceneObject& child = runtime.CreateObject("Child", &doomed);
  SceneObject& grandchild = runtime.CreateObject("Grandchild", &child);
  Tally& tally = grandchild.AddComponent<Tally>();
  // The subtree goes quiet here but still exists until the next frame, which is the window in
  // which the child can be moved out.
  runtime.Remove(doomed);
  EXPECT_FALSE(grandchild.active());
  child.SetParent(&keeper);
  EXPECT_TRUE(grandchild.active()) << "back in a live hierarchy, it is active again";
  runtime.RunFrames(2);

  ASSERT_EQ(keeper.children().size(), 1u);
  EXPECT_EQ(keeper.children()[0], &child);
  EXPECT_EQ(runtime.Find("Grandchild"), &grandchild);
  EXPECT_EQ(runtime.FindIncludingInactive("Doomed"), nullptr);
  // One activation came from AddComponent and one from the move to Keeper; the single deactivation
  // came from Remove. Higher counts would mean the frame had still touched the rescued subtree.
  EXPECT_EQ(tally.activated, 2);
  EXPECT_EQ(tally.deactivated, 1);
}

TEST(SceneLifetime, AnObjectRemovedItselfIsRemovedWhereverItMoves) {
  Runtime runtime;
  SceneObject& keeper = runtime.CreateObject("Keeper");
  SceneObject& doomed = runtime.CreateObject("Doomed");
  runtime.Remove(doomed);
  // Here the mark sits on the moved object itself, not on a parent it leaves behind, so a live
  // parent does not bring it back.
  doomed.SetParent(&keeper);
  EXPECT_FALSE(doomed.active());
  runtime.RunFrames(1);
  EXPECT_TRUE(keeper.children().empty());
  EXPECT_EQ(runtime.object_count(), 1u);
}

TEST(SceneLifetime, AChildMadeUnderARemovedParentGoesWithIt) {
  Runtime runtime;
  SceneObject& doomed = runtime.CreateObject("Doomed");
  runtime.Remove(doomed);
  SceneObject& late = runtime.CreateObject("Late", &doomed);
  Tally& tally = late.AddComponent<Tally>();
  engine::Handle<SceneObject> handle = engine::HandleOf(late);
  EXPECT_FALSE(late.active());
  EXPECT_TRUE(late.pending_removal());
  // Copied before the frame, because the frame destroys the Tally that the reference names.
  int activated = tally.activated;
  runtime.RunFrames(1);
  EXPECT_EQ(activated, 0) << "it was never alive in the scene";
  EXPECT_FALSE(handle);
  EXPECT_EQ(runtime.object_count(), 0u);
}

// Switches its own object off the first time it hears OnActivated.
struct SwitchesOffOnActivation : engine::Component {
  // False while the component is being added, since AddComponent already fires the hook.
  bool armed = false;
  void OnActivated() override {
    if (!armed) return;
    // Cleared before the nested call, so a later SetActive(true) goes through undisturbed.
    armed = false;
    object().SetActive(false);
  }
};

TEST(SceneLifetime, ComponentsHearDeactivationOnlyAfterTheirActivation) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Flicker");
  // Added before the Tally, because its hook has to run first for the test to mean anything.
  auto& first = object.AddComponent<SwitchesOffOnActivation>();
  Tally& second = object.AddComponent<Tally>();
  object.SetActive(false);
  ASSERT_EQ(second.activated, 1);
  ASSERT_EQ(second.deactivated, 1);

  first.armed = true;
  // The nested SetActive(false) runs inside this call, before the Tally has been told anything.
  // The outer round must then stop, leaving the Tally at 1 and 1.
  object.SetActive(true);
  EXPECT_FALSE(object.active());
  EXPECT_EQ(second.activated, 1) << "the first component switched the object off before it";
  EXPECT_EQ(second.deactivated, 1) << "so it hears no deactivation either";

  object.SetActive(true);
  object.SetActive(false);
  EXPECT_EQ(second.activated, 2);
  EXPECT_EQ(second.deactivated, 2);
}

// Switches its object back on from its deactivation hook.
struct SwitchesOnOnDeactivation : engine::Component {
  bool armed = false;
  void OnDeactivated() override {
    if (!armed) return;
    armed = false;
    object().SetActive(true);
  }
};

TEST(SceneLifetime, AComponentStaysActivatedWhenAnEarlierOneSwitchesTheObjectBackOn) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Flicker");
  object.AddComponent<SwitchesOnOnDeactivation>().armed = true;
  Tally& second = object.AddComponent<Tally>();
  // The first component switches the object on again before the Tally is reached, so the Tally
  // must hear neither half of the flicker.
  object.SetActive(false);
  EXPECT_TRUE(object.active());
  EXPECT_EQ(second.activated, 1) << "never deactivated, so never activated again";
  EXPECT_EQ(second.deactivated, 0);
}

TEST(SceneLifetime, ABuilderThatThrowsLeavesNoHalfBuiltObjectsAndHooksRunAgain) {
  Runtime runtime;
  // The exception still reaches the caller; the runtime only cleans up after the builder.
  EXPECT_THROW(runtime.Build([&] {
    runtime.CreateObject("Half").AddComponent<Tally>();
    throw std::runtime_error("bad template");
  }),
               std::runtime_error);
  SceneObject& after = runtime.CreateObject("After");
  Tally& tally = after.AddComponent<Tally>();
  // Read without running a frame, so the hook must have fired inside AddComponent.
  EXPECT_EQ(tally.activated, 1) << "a build no longer holds the hooks";
  runtime.RunFrames(1);
  EXPECT_EQ(runtime.FindIncludingInactive("Half"), nullptr);
  EXPECT_EQ(runtime.object_count(), 1u);
}

TEST(SceneLifetime, AnInnerBuildThatThrowsTakesOnlyItsOwnObjects) {
  Runtime runtime;
  runtime.Build([&] {
    runtime.CreateObject("Outer");
    try {
      runtime.Build([&] {
        runtime.CreateObject("Inner");
        throw std::runtime_error("bad part");
      });
    } catch (const std::runtime_error&) {
    }
    // Made after the inner failure was caught, to show that the outer build carries on.
    runtime.CreateObject("Outer2");
  });
  runtime.RunFrames(1);
  EXPECT_NE(runtime.Find("Outer"), nullptr);
  EXPECT_NE(runtime.Find("Outer2"), nullptr);
  EXPECT_EQ(runtime.FindIncludingInactive("Inner"), nullptr);
}

}  // namespace
