#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

// Plays one clip at a time on its own voice. Play starts the clip from its beginning and cuts
// off what was sounding; Pause and UnPause hold and continue it; Stop ends it. Setting another
// clip stops the current sound; setting the same clip again changes nothing. The sound stops
// when the object is deactivated or removed.
//
// Without an AudioSystem in the runtime the player logs one error and stays silent.
class AudioPlayer : public Component {
 public:
  // Settings the scene supplies.
  bool play_on_activate = false;
  AudioGroup group = AudioGroup::kEffects;  // whose volume, besides its own, it plays at

  AudioPlayer() = default;
  explicit AudioPlayer(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  ~AudioPlayer() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void set_clip(std::shared_ptr<const AudioClip> clip);

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;

  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }  // takes effect at the next Play
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  // Sends the volume to the voice again, after its group's volume changed.
  void RefreshVolume();
  // What it plays at: its own volume times its group's, or 0 when muted or hushed.
  float effective_volume() const;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // Opens the voice on first use; false when there is no audio system.
  bool EnsureVoice();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;

  AudioSystem* system_ = nullptr;  // systems outlive every component of their runtime
  VoiceId voice_ = -1;
  bool missing_system_logged_ = false;
};

}  // namespace engine
