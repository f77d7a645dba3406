#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/RuntimeContext.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"

namespace gatehold {

// Plays the game's effects and the hero's exhaustion sound, and starts or stops the current
// scene's background music, subject to the sound switch. One instance lives from its first
// appearance in the menu scene to the end of the program.
class MusicManager : public engine::Component {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<MusicManager> instance;
  };
  static ClassValues& Of(engine::Runtime& runtime) {
    return engine::ContextOf(runtime).Get<ClassValues>();
  }

  // Settings: the effects player and the exhaust player, on this object.
  engine::Handle<engine::AudioPlayer> curr_audio;
  engine::Handle<engine::AudioPlayer> Exhaust_Player;

  std::string state;
  engine::Handle<engine::SceneObject> MusicBackground;
  engine::Handle<engine::AudioPlayer> Background;
  bool lose = false;

  void OnFirstFrame() override;

  void PlayMusic(const std::shared_ptr<const engine::AudioClip>& music);
  void PlayExhaust(const std::shared_ptr<const engine::AudioClip>& music);
  void PauseExhaust();
  void Resume_Exhaust();
  void Stop_Exhaust();
  void AssignBackground();
  void CheckBackground();
  void Change_StateON();
  void Change_StateOFF();
  // When a check found the clock stopped and left "PlayOnResume" = "Yes", starts the background
  // music now and writes "No". Whoever lets the clock run again calls it.
  void StartPendingBackground();

 private:
  bool SoundAllowed() const { return state == "ON" && !lose; }
};

}  // namespace gatehold
