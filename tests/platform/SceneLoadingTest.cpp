/*
 * The fixture starts in scene 0 with a surviving Keeper and a MenuOnly object, and runs one frame
 * so both are in place. Tests then change scene directly or through a background load, make
 * objects from templates, and check what is left. Handles show whether an object still exists, and
 * a template stays cached across a release only while a test holds the result of LoadTemplate.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/ResourceCache.h"
#include "platform/Runtime.h"

namespace {

using engine::Runtime;
using engine::SceneObject;

// Carries no behaviour; it lets the Keeper be found by type.
struct Marker : engine::Component {};

struct SceneLoading : ::testing::Test {
  Runtime runtime;
  SceneLoading() {
    runtime.RegisterScene(0, [](Runtime& scene) {
      SceneObject& keeper = scene.CreateObject("Keeper");
      keeper.AddComponent<Marker>();
      scene.SurviveSceneChanges(keeper);
      scene.CreateObject("MenuOnly");
    });
    runtime.RegisterScene(1, [](Runtime& scene) { scene.CreateObject("BattleOnly"); });
    runtime.LoadScene(0);
    runtime.RunFrames(1);
  }
};

TEST_F(SceneLoading, SurvivorsSurviveAndTheRestIsGoneWithTheirHandles) {
  engine::Handle<SceneObject> menu_only = engine::HandleOf(runtime.Find("MenuOnly"));
  engine::Handle<SceneObject> keeper = engine::HandleOf(runtime.Find("Keeper"));
  ASSERT_TRUE(menu_only);
  runtime.LoadScene(1);
  runtime.RunFrames(1);
  EXPECT_EQ(runtime.current_scene(), 1);
  EXPECT_FALSE(menu_only);
  EXPECT_TRUE(keeper);
  EXPECT_NE(runtime.Find("BattleOnly"), nullptr);
  // Exactly one Marker means the Keeper was neither lost nor made twice.
  EXPECT_EQ(runtime.FindObjectsOfType<Marker>().size(), 1u);
}

TEST_F(SceneLoading, BackgroundLoadReachesFullProgressBeforeTheSwitch) {
  // Loading and switching are separate here: progress climbs over the frames and then waits, and
  // the later LoadScene call for the same scene makes the switch.
  engine::SceneLoad& load = runtime.LoadSceneInBackground(1);
  float last = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    runtime.RunFrames(1);
    EXPECT_GE(load.progress, last);
    last = load.progress;
  }
  EXPECT_FLOAT_EQ(load.progress, 1.0f);
  EXPECT_EQ(runtime.current_scene(), 0) << "waits at 1.0 until the switch is asked for";
  runtime.LoadScene(1);
  runtime.RunFrames(1);
  EXPECT_EQ(runtime.current_scene(), 1);
}

TEST_F(SceneLoading, TemplatesByPathAndUnknownPaths) {
  engine::log::Capture log;
  runtime.RegisterTemplate("Prefabs/Thing", [](SceneObject& root) {
    root.set_tag("Enemy");
    // The root already exists when the builder runs, so parts can be parented to it.
    root.runtime().CreateObject("Part", &root);
  });
  SceneObject* thing = runtime.MakeFromTemplate("Prefabs/Thing", nullptr, {2, 3});
  ASSERT_NE(thing, nullptr);
  // The object is named after the last part of the template's path.
  EXPECT_EQ(thing->name(), "Thing");
  EXPECT_EQ(thing->tag(), "Enemy");
  EXPECT_EQ(thing->position(), (engine::Vec2{2, 3}));
  EXPECT_NE(thing->FindChild("Part"), nullptr);

  // An unknown path gives null and an error line with the path, not an exception.
  EXPECT_EQ(runtime.MakeFromTemplate("Prefabs/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(engine::log::Level::kError, "Prefabs/Nothing"));
}

TEST_F(SceneLoading, ASceneChangeReleasesWhatOnlyTheOldSceneUsed) {
  runtime.RegisterTemplate("Prefabs/Held", [](SceneObject&) {});
  runtime.RegisterTemplate("Prefabs/Dropped", [](SceneObject&) {});
  // Keeping the result counts as a use. The next line drops its result at once, so only the cache
  // still refers to that template.
  auto held = runtime.LoadTemplate("Prefabs/Held");
  runtime.LoadTemplate("Prefabs/Dropped");
  runtime.LoadScene(1);
  runtime.RunFrames(1);
  EXPECT_TRUE(runtime.resources().Contains<const engine::ObjectTemplate>("Prefabs/Held"));
  EXPECT_FALSE(runtime.resources().Contains<const engine::ObjectTemplate>("Prefabs/Dropped"));
}

TEST_F(SceneLoading, ReleasingUnreferencedResourcesEmptiesWhatNothingUses) {
  runtime.RegisterTemplate("Prefabs/A", [](SceneObject&) {});
  runtime.RegisterTemplate("Prefabs/B", [](SceneObject&) {});
  auto held = runtime.LoadTemplate("Prefabs/A");
  runtime.LoadTemplate("Prefabs/B");
  EXPECT_EQ(runtime.resources().size(), 2u);
  // Returns how many entries were let go: of the two cached, A is held and B is not.
  EXPECT_EQ(runtime.ReleaseUnreferencedResources(), 1);
  EXPECT_TRUE(runtime.resources().Contains<const engine::ObjectTemplate>("Prefabs/A"));
  EXPECT_FALSE(runtime.resources().Contains<const engine::ObjectTemplate>("Prefabs/B"));
}

}  // namespace
