#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/Log.h"
#include "platform/audio/DeviceSamples.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why_not) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why_not = fmt::format("SDL audio: {}", SDL_GetError());
    return nullptr;
  }
  // No changes allowed: SDL converts for the device, so our chunks always match the mixer.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    why_not = fmt::format("SDL2_mixer: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = kRate;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  return std::make_unique<MixerAudioBackend>(OpenedDevice{}, rate);
}

MixerAudioBackend::MixerAudioBackend(OpenedDevice, int device_rate) : device_rate_(device_rate) {
  Mix_AllocateChannels(kInitialChannels);
  channel_open_.assign(kInitialChannels, false);
  channel_paused_.assign(kInitialChannels, false);
  waiting_.resize(kInitialChannels);
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  converted_.clear();  // chunks go before the device that plays them
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Valid(VoiceId voice) const {
  return voice >= 0 && static_cast<size_t>(voice) < channel_open_.size() &&
         channel_open_[static_cast<size_t>(voice)];
}

VoiceId MixerAudioBackend::OpenVoice(std::string_view /*label*/) {
  auto free = std::find(channel_open_.begin(), channel_open_.end(), false);
  if (free == channel_open_.end()) {
    size_t grown = channel_open_.size() * 2;
    Mix_AllocateChannels(static_cast<int>(grown));
    channel_open_.resize(grown, false);
    channel_paused_.resize(grown, false);
    waiting_.resize(grown);
    free = std::find(channel_open_.begin(), channel_open_.end(), false);
  }
  *free = true;
  auto channel = static_cast<VoiceId>(free - channel_open_.begin());
  Mix_Volume(channel, MIX_MAX_VOLUME);
  return channel;
}

void MixerAudioBackend::CloseVoice(VoiceId voice) {
  if (!Valid(voice)) return;
  Mix_HaltChannel(voice);
  channel_open_[static_cast<size_t>(voice)] = false;
  channel_paused_[static_cast<size_t>(voice)] = false;
  waiting_[static_cast<size_t>(voice)] = {};
}

MixerAudioBackend::Waiting* MixerAudioBackend::WaitingOn(VoiceId voice) {
  if (!Valid(voice)) return nullptr;
  Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  return waiting.clip ? &waiting : nullptr;
}

void MixerAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (clip && clip->ready()) ChunkFor(clip);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = converted_.find(clip.get());
  if (found != converted_.end() && !found->second.clip.expired()) return found->second.chunk.get();
  ForgetExpiredClips();

  Converted converted;
  converted.clip = clip;
  converted.frames = ToStereoInt16(clip->pcm(), device_rate_);
  if (converted.frames.empty()) {
    log::Error("Audio clip '{}' has no samples to play", clip->name());
    return nullptr;
  }
  auto bytes = static_cast<Uint32>(converted.frames.size() * sizeof(std::int16_t));
  converted.chunk.reset(
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.frames.data()), bytes));
  if (!converted.chunk) {
    log::Error("Audio clip '{}' could not be loaded: {}", clip->name(), Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk.get();
  // The frames' buffer moves with the vector, so the chunk's pointer stays good.
  converted_[clip.get()] = std::move(converted);
  return chunk;
}

void MixerAudioBackend::ForgetExpiredClips() {
  std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
}

void MixerAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float volume) {
  if (!Valid(voice) || !clip) return;
  waiting_[static_cast<size_t>(voice)] = {};
  if (!clip->ready()) {
    Mix_HaltChannel(voice);
    waiting_[static_cast<size_t>(voice)] = {clip, loop, volume};
    return;
  }
  if (Mix_Chunk* chunk = ChunkFor(clip)) Start(voice, chunk, *clip, loop, volume);
}

void MixerAudioBackend::Start(VoiceId voice, Mix_Chunk* chunk, const AudioClip& clip, bool loop,
                              float volume) {
  Mix_Volume(voice, MixerVolume(volume));
  channel_paused_[static_cast<size_t>(voice)] = false;
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0 && !play_error_logged_) {
    log::Error("Audio: could not play '{}': {}", clip.name(), Mix_GetError());
    play_error_logged_ = true;
  }
}

void MixerAudioBackend::Advance(double seconds) {
  for (size_t voice = 0; voice < waiting_.size(); ++voice) {
    Waiting& waiting = waiting_[voice];
    if (!waiting.clip) continue;
    if (!waiting.paused) waiting.waited += seconds;
    if (!waiting.clip->ready()) {
      if (!waiting.loop && waiting.waited > kLateStartSeconds) waiting = {};
      continue;
    }
    Waiting ready = std::move(waiting);
    waiting = {};
    if (!ready.loop && ready.waited > kLateStartSeconds) continue;
    auto id = static_cast<VoiceId>(voice);
    if (Mix_Chunk* chunk = ChunkFor(ready.clip)) {
      Start(id, chunk, *ready.clip, ready.loop, ready.volume);
      if (ready.paused) Pause(id);
    }
  }
}

// The paused state is kept here: the mixer reports a pause by the tick at which it began, and a
// pause in the first millisecond after start-up (tick 0) reads there as no pause at all.
void MixerAudioBackend::Pause(VoiceId voice) {
  if (Waiting* waiting = WaitingOn(voice)) {
    waiting->paused = true;
    return;
  }
  if (!Valid(voice) || Mix_Playing(voice) == 0) return;
  Mix_Pause(voice);
  channel_paused_[static_cast<size_t>(voice)] = true;
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (Waiting* waiting = WaitingOn(voice)) {
    waiting->paused = false;
    return;
  }
  if (!Valid(voice)) return;
  Mix_Resume(voice);
  channel_paused_[static_cast<size_t>(voice)] = false;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (!Valid(voice)) return;
  waiting_[static_cast<size_t>(voice)] = {};
  Mix_HaltChannel(voice);
  channel_paused_[static_cast<size_t>(voice)] = false;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Waiting* waiting = WaitingOn(voice)) waiting->volume = volume;
  if (Valid(voice)) Mix_Volume(voice, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (!Valid(voice)) return false;
  const Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  if (waiting.clip) return !waiting.paused;
  return Mix_Playing(voice) != 0 && !channel_paused_[static_cast<size_t>(voice)];
}

bool MixerAudioBackend::IsPaused(VoiceId voice) const {
  if (!Valid(voice)) return false;
  const Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  if (waiting.clip) return waiting.paused;
  return Mix_Playing(voice) != 0 && channel_paused_[static_cast<size_t>(voice)];
}

}  // namespace engine
