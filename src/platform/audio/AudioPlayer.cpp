/*
 * Drives one backend voice for its object, opened at the first call that needs it. A voice_ of 0
 * or more implies that system_ is set and the player is registered; before that, queries answer
 * false and volume or mute changes are merely stored, to be applied when Play passes the effective
 * volume along.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

AudioPlayer::~AudioPlayer() {
  if (system_ && voice_ >= 0) {
    system_->Unregister(*this);
    system_->backend().CloseVoice(voice_);
  }
}

bool AudioPlayer::EnsureVoice() {
  if (voice_ >= 0) return true;
  if (!system_) system_ = runtime().FindSystem<AudioSystem>();
  if (!system_) {
    // The flag limits the message to one per player, but the lookup is repeated on later calls, so
    // a system added afterwards is still found.
    if (!missing_system_logged_)
      log::Error("AudioPlayer on '{}': the runtime has no AudioSystem; staying silent",
                 object().name());
    missing_system_logged_ = true;
    return false;
  }
  voice_ = system_->backend().OpenVoice(object().name());
  system_->Register(*this);
  return true;
}

float AudioPlayer::effective_volume() const {
  // Muting leaves volume_ alone, so unmuting restores it. A volume of 0.5 in a group at 0.4 comes
  // out as 0.2.
  if (mute_) return 0.0f;
  return system_ ? volume_ * system_->output_volume(group) : volume_;
}

void AudioPlayer::RefreshVolume() {
  if (voice_ >= 0) system_->backend().SetVolume(voice_, effective_volume());
}

void AudioPlayer::set_clip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again lets its sound run on; a different one stops it and waits for
  // Play.
  if (clip == clip_) return;
  if (voice_ >= 0 && (isPlaying() || isPaused())) system_->backend().Stop(voice_);
  clip_ = std::move(clip);
}

void AudioPlayer::Play() {
  if (!active()) {
    log::Warning("AudioPlayer on '{}' is inactive and cannot play", object().name());
    return;
  }
  // The clip is checked first so that a player without one opens no voice.
  if (!clip_ || !EnsureVoice()) return;
  system_->backend().Play(voice_, clip_, loop_, effective_volume());
}

void AudioPlayer::Pause() {
  if (EnsureVoice()) system_->backend().Pause(voice_);
}

void AudioPlayer::UnPause() {
  if (EnsureVoice()) system_->backend().Resume(voice_);
}

void AudioPlayer::Stop() {
  if (EnsureVoice()) system_->backend().Stop(voice_);
}

bool AudioPlayer::isPlaying() const {
  return voice_ >= 0 && system_->backend().IsPlaying(voice_);
}

bool AudioPlayer::isPaused() const {
  return voice_ >= 0 && system_->backend().IsPaused(voice_);
}

void AudioPlayer::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ >= 0) system_->backend().SetVolume(voice_, effective_volume());
}

void AudioPlayer::set_mute(bool mute) {
  mute_ = mute;
  if (voice_ >= 0) system_->backend().SetVolume(voice_, effective_volume());
}

void AudioPlayer::OnActivated() {
  if (play_on_activate) Play();
}

void AudioPlayer::OnDeactivated() {
  // Tests voice_ itself because Stop() would open a voice just to silence it.
  if (voice_ >= 0 && (isPlaying() || isPaused())) system_->backend().Stop(voice_);
}

}  // namespace engine
