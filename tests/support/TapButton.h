#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace gatehold::testing {

// The button on the active object of that name, laid out where the screen shows it.
inline engine::Button* FindButton(engine::Runtime& runtime, std::string_view name) {
  engine::SceneObject* object = runtime.Find(name);
  auto* ui = runtime.FindSystem<engine::UiSystem>();
  auto* input = runtime.FindSystem<engine::Input>();
  if (!object || !ui || !input) return nullptr;
  ui->ButtonAt({0.0f, 0.0f}, input->screen_size());  // lays every widget out
  return object->GetComponent<engine::Button>();
}

// A finger down and up in the middle of the named button, as a player taps it, then some
// frames for what it starts.
inline void TapButton(engine::Runtime& runtime, std::string_view name, int frames_after = 6) {
  engine::Button* button = FindButton(runtime, name);
  ASSERT_NE(button, nullptr) << "no button '" << name << "' on screen";
  auto& input = *runtime.FindSystem<engine::Input>();
  engine::Vec2 at = button->screen_rect().center();
  input.InjectTouch(7, engine::TouchPhase::kBegan, at);
  runtime.RunFrames(1);
  input.InjectTouch(7, engine::TouchPhase::kEnded, at);
  runtime.RunFrames(frames_after);
}

}  // namespace gatehold::testing
