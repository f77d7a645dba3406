#pragma once

#include <gtest/gtest.h>

#include "FakeScreen.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

// A runtime with input, the UI and a fake screen, and one screen canvas at the reference size.
struct UiFixture : ::testing::Test {
  engine::Runtime runtime;
  engine::Input& input = runtime.AddSystem<engine::Input>();
  engine::UiSystem& ui = runtime.AddSystem<engine::UiSystem>(runtime);
  FakeScreen screen;
  FakeGraphics& graphics = runtime.AddSystem<FakeGraphics>(ui, screen);
  engine::SceneObject& root = runtime.CreateObject("Canvas");
  engine::Canvas& canvas = root.AddComponent<engine::Canvas>();

  // A UI object under `parent` (the canvas by default) at a fixed place.
  engine::SceneObject& Place(const char* name, engine::Vec2 anchor, engine::Vec2 size,
                             engine::Vec2 offset = {}, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = runtime.CreateObject(name, parent ? parent : &root);
    object.AddComponent<engine::RectTransform>(anchor, size, offset);
    return object;
  }

  // A finger that goes down at `from`, a frame later moves to `to` and a frame later lifts.
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    input.InjectTouch(1, engine::TouchPhase::kBegan, from);
    runtime.RunFrames(1);
    input.InjectTouch(1, engine::TouchPhase::kMoved, to);
    runtime.RunFrames(1);
    input.InjectTouch(1, engine::TouchPhase::kEnded, to);
    runtime.RunFrames(1);
  }
  void Tap(engine::Vec2 at) { Swipe(at, at); }
};

}  // namespace ui_test
