#pragma once

#include <initializer_list>

#include "content/Sounds.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "support/TestLaunch.h"

namespace gatehold::testing {

// A fresh launch with the engine's services (no window, silent audio, the sound bank's names
// registered as short silences) and a finger: the battle's input reached as a player reaches it.
class CombatLaunch {
 public:
  explicit CombatLaunch(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {})
      : launch_(record) {
    engine::InstallServices(runtime(), nullptr, engine::AudioOutput::kSilent);
    content::RegisterSounds(runtime(), false);
    input_ = runtime().FindSystem<engine::Input>();
  }

  engine::Runtime& runtime() { return launch_.runtime(); }
  engine::MemoryPreferenceStore& record() { return launch_.record(); }
  engine::log::Capture& log() { return launch_.log(); }
  engine::Input& input() { return *input_; }

  void Frames(int count) { launch_.Frames(count); }
  void Seconds(double seconds) { launch_.Seconds(seconds); }

  // The finger goes down (seen in the next frame) and stays.
  void Press(engine::Vec2 at, long long finger = 1) {
    input_->InjectTouch(finger, engine::TouchPhase::kBegan, at);
    Frames(1);
  }
  void Release(engine::Vec2 at, long long finger = 1) {
    input_->InjectTouch(finger, engine::TouchPhase::kEnded, at);
    Frames(1);
  }
  // Down at `from`, up at `to` `held_frames` frames of 1/60 s later.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int held_frames = 6) {
    Press(from);
    Frames(held_frames - 1);
    Release(to);
  }
  void Key(engine::Key key, bool down) {
    input_->InjectKey(key, down);
    Frames(1);
  }

 private:
  TestLaunch launch_;
  engine::Input* input_ = nullptr;
};

}  // namespace gatehold::testing
