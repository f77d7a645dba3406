#pragma once

#include <initializer_list>
#include <string_view>

#include <gtest/gtest.h>

#include "content/Game.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestLaunch.h"

namespace gatehold::testing {

// The menu scene as the program starts it, headless, with the player's finger: taps land on
// the screen where a button is drawn, so a button hidden or covered cannot be pressed.
class MenuFixture {
 public:
  explicit MenuFixture(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch_(record) {
    engine::InstallServices(launch_.runtime(), nullptr, engine::AudioOutput::kSilent);
    content::InstallGame(launch_.runtime(), {.start_scene = 0, .render_sounds = false});
    launch_.Frames(2);
  }

  TestLaunch& launch() { return launch_; }
  engine::Runtime& runtime() { return launch_.runtime(); }
  engine::MemoryPreferenceStore& record() { return launch_.record(); }
  engine::Input& input() { return *runtime().FindSystem<engine::Input>(); }
  void Frames(int count) { launch_.Frames(count); }

  // The shown object of that name, or nullptr.
  engine::SceneObject* Shown(std::string_view name) { return runtime().Find(name); }
  bool Shows(std::string_view name) { return Shown(name) != nullptr; }
  template <typename T>
  T* Get(std::string_view name) {
    engine::SceneObject* object = Shown(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  std::string TextOf(std::string_view name) {
    auto* text = Get<engine::Text>(name);
    return text ? text->text : "<hidden>";
  }
  // `name` under the shown object `parent`.
  engine::Button* ButtonIn(std::string_view parent, std::string_view name) {
    engine::SceneObject* holder = Shown(parent);
    engine::SceneObject* child = holder ? holder->FindChild(name) : nullptr;
    return child && child->active() ? child->GetComponent<engine::Button>() : nullptr;
  }

  // A finger taps the middle of the button as it is laid out now; false when it is not shown.
  bool Tap(engine::Button* button) {
    if (!button || !button->active()) return false;
    runtime().FindSystem<engine::UiSystem>()->UpdateLayout(input().screen_size());
    engine::Vec2 at = button->screen_rect().center();
    input().InjectTouch(7, engine::TouchPhase::kBegan, at);
    Frames(1);
    input().InjectTouch(7, engine::TouchPhase::kEnded, at);
    Frames(2);
    return true;
  }
  bool Tap(std::string_view name) { return Tap(Get<engine::Button>(name)); }
  bool Tap(std::string_view parent, std::string_view name) { return Tap(ButtonIn(parent, name)); }

  // A straight finger movement over `frames` frames.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int frames = 6) {
    input().InjectTouch(8, engine::TouchPhase::kBegan, from);
    Frames(1);
    for (int i = 1; i < frames; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(frames);
      input().InjectTouch(8, engine::TouchPhase::kMoved, from + (to - from) * t);
      Frames(1);
    }
    input().InjectTouch(8, engine::TouchPhase::kEnded, to);
    Frames(2);
  }

  int Played() { return launch_.log().Count("Played"); }
  int Diamonds() { return record().GetInt("Diamonds"); }

 private:
  TestLaunch launch_;
};

}  // namespace gatehold::testing
