/*
 * Connects the clip library, the background renderer, the backend and the open players. A clip
 * that arrives with samples goes straight to the backend's Prepare; one with a render function
 * enters the library at once, goes to the renderer, and reaches Prepare later through rendered_,
 * in EndFrame or FinishRendering. Volume changes travel the other way: the group volumes and the
 * hush count are stored here, and RefreshPlayers tells the registered players to read them again.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Threads.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/ClipRenderer.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"

namespace engine {

namespace {

// The device opens in the background; the first frame does not wait for it.
std::unique_ptr<AudioBackend> MakeBackend(AudioOutput output, std::shared_ptr<SoundDevice> device) {
  // kSilent wins even when a device is passed in.
  if (output == AudioOutput::kSilent) return std::make_unique<SilentAudioBackend>();
  if (device) return std::make_unique<MixerAudioBackend>(std::move(device));
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, AudioOutput output, std::shared_ptr<SoundDevice> device)
    : AudioSystem(runtime, MakeBackend(output, std::move(device))) {}

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(std::move(backend)) {
  // The other methods use backend_ without a check, so a null argument is replaced here.
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
  players_.reserve(kReservedVoices);
}

// The renderer goes first: its worker must not outlive the clips' users.
AudioSystem::~AudioSystem() {
  renderer_.reset();
}

SilentAudioBackend* AudioSystem::silent() {
  return backend_->as_silent();
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(std::string name, synth::Pcm pcm) {
  auto clip = std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
  AddClip(clip);
  return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(std::string name, AudioClip::Render render) {
  auto clip = std::make_shared<AudioClip>(std::move(name), std::move(render));
  // The clip can be found by name before its samples exist, so FindClip may return one that is not
  // ready yet.
  clips_[clip->name()] = clip;
  if (!backend_->may_sound()) return clip;
  if (!renderer_) renderer_ = std::make_unique<ClipRenderer>();
  renderer_->Enqueue(clip);
  return clip;
}

bool AudioSystem::rendering() const {
  return renderer_ && renderer_->busy();
}

void AudioSystem::FinishRendering() {
  if (!renderer_) return;
  // rendered_ is a buffer kept between calls; it is cleared after use so that no clip is prepared
  // a second time.
  renderer_->Finish(rendered_);
  for (const auto& clip : rendered_) backend_->Prepare(clip);
  rendered_.clear();
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) {
    log::Error("Audio: an empty clip cannot join the library");
    return;
  }
  backend_->Prepare(clip);
  // std::move is only a cast here: the pointer is emptied inside the assignment, after name() has
  // supplied the key.
  clips_[clip->name()] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second;
  log::Error("Audio: no clip named '{}'", name);
  return nullptr;
}

void AudioSystem::set_group_volume(AudioGroup group, float volume) {
  group_volumes_[Index(group)] = std::clamp(volume, 0.0f, 1.0f);
  RefreshPlayers(&group);
}

void AudioSystem::Hush() {
  // Only the steps 0 to 1 and 1 to 0 refresh the players: after two Hush calls, one Unhush leaves
  // the count at 1 and the sound off.
  if (++hushes_ == 1) RefreshPlayers(nullptr);
}

void AudioSystem::Unhush() {
  // An Unhush too many is ignored; at -1 the next Hush would only reach 0 and silence nothing.
  if (hushes_ == 0) return;
  if (--hushes_ == 0) RefreshPlayers(nullptr);
}

// A null `only` refreshes the players of both groups.
void AudioSystem::RefreshPlayers(const AudioGroup* only) {
  for (AudioPlayer* player : players_)
    if (!only || player->group == *only) player->RefreshVolume();
}

void AudioSystem::Register(AudioPlayer& player) {
  // A player that registers again keeps its single entry, so a volume change reaches it once.
  if (std::find(players_.begin(), players_.end(), &player) == players_.end())
    players_.push_back(&player);
}

void AudioSystem::Unregister(AudioPlayer& player) {
  std::erase(players_, &player);
}

void AudioSystem::EndFrame() {
  // Where clips are rendered on the main thread, none holds up the first frame: the game shows
  // first and its sounds come ready after.
  if (renderer_ && (GATEHOLD_THREADS || drawn_)) {
    renderer_->Poll(rendered_);
    for (const auto& clip : rendered_) backend_->Prepare(clip);
    rendered_.clear();
  }
  // Advance comes after the hand-over, so a play that waits for its clip can start in the frame in
  // which the clip was handed over.
  backend_->Advance(runtime_.clock().unscaled_delta_time());
  // Clips went to the renderer while the device was opening; if none opened, the rest are
  // never heard.
  if (renderer_ && !backend_->may_sound()) renderer_->Drop();
}

}  // namespace engine
