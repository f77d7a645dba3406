/*
 * Plays clips on SDL_mixer channels, where a voice's id is its channel number. The device opens
 * through a callable that fills opening_, on a thread of its own where there are threads;
 * TakeOpening then moves state_ from kOpening to kOpen or kNone. A play asked for before the
 * device or the samples are there is kept in waiting_, one per voice, and Advance, which has to be
 * called each frame, starts it later. Converted samples are cached per clip in converted_, and the
 * per-voice vectors grow together.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL.h>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"
#include "platform/Threads.h"
#include "platform/audio/DeviceSamples.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kBufferFrames = 1024;

// Mixer volumes are whole numbers up to MIX_MAX_VOLUME, which is 128, so 0.5 becomes 64.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::Opening MixerAudioBackend::OpenDevice() {
  std::string why_not;
  std::optional<MixerLibrary> mixer = MixerLibrary::Load(why_not);
  if (!mixer) return {.why_not = fmt::format("SDL2_mixer: {}", why_not)};
  if (InitSdlSubsystem(SDL_INIT_AUDIO) != 0)
    return {.why_not = fmt::format("SDL audio: {}", SDL_GetError())};
  // No changes allowed: SDL converts for the device, so our chunks always match the mixer.
  if (mixer->OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
    // The message is taken before the subsystem is shut down, as that may change SDL's error text.
    // The shutdown undoes the start above, so a failed opening leaves nothing for the destructor
    // to close.
    Opening failed{.why_not = fmt::format("SDL2_mixer: {}", Mix_GetError())};
    QuitSdlSubsystem(SDL_INIT_AUDIO);
    return failed;
  }
  int rate = kRate;
  Uint16 format = 0;
  int channels = 0;
  mixer->QuerySpec(&rate, &format, &channels);
  return {.mixer = std::move(mixer), .opened = true, .rate = rate, .why_not = {}};
}

MixerAudioBackend::MixerAudioBackend(Opener open)
    : channel_open_(kInitialChannels, false),
      channel_paused_(kInitialChannels, false),
      waiting_(kInitialChannels) {
  // The channels still grow as voices open (SDL_mixer's own table with them); these do not.
  channel_open_.reserve(kReservedVoices);
  channel_paused_.reserve(kReservedVoices);
  waiting_.reserve(kReservedVoices);
  // The callable holds `this`, so the object must stay where it is until the opener is joined.
  auto run = [this, open = std::move(open)] {
    opening_ = open();
    // The release store comes after opening_ is written; the acquire load in TakeOpening then sees
    // the whole result.
    opening_done_.store(true, std::memory_order_release);
  };
#if GATEHOLD_THREADS
  opener_ = std::thread([run = std::move(run)] {
    run();
    ReleaseSdlThreadData();
  });
#else
  // Without threads the device opens inside the constructor, and the state is settled when it
  // returns.
  run();
  TakeOpening();
#endif
}

// Blocks until the opening has ended; why_not is written only when the result is null.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& why_not) {
  auto backend = std::make_unique<MixerAudioBackend>();
  if (backend->WaitForDevice() == DeviceState::kOpen) return backend;
  why_not = backend->opening_.why_not;
  return nullptr;
}

MixerAudioBackend::~MixerAudioBackend() {
  // The opener writes into this object, so it has to end before opening_ is read or destroyed.
  if (opener_.joinable()) opener_.join();
  // Asks opening_ and not state_, because the device may have opened without TakeOpening having
  // run since.
  if (!opening_.opened) return;  // the opener closed what it began
  // Channel -1 stands for all channels.
  mixer().HaltChannel(-1);
  converted_.clear();  // chunks go before the device that plays them
  mixer().CloseAudio();
  QuitSdlSubsystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::DeviceState MixerAudioBackend::WaitForDevice() {
  // After the join the flag is set, so TakeOpening settles the state at once.
  if (opener_.joinable()) opener_.join();
  TakeOpening();
  return state_;
}

void MixerAudioBackend::TakeOpening() {
  // While the opener still works this returns at once, so a frame does not wait; once the flag is
  // set, the join below has next to nothing left to wait for.
  if (state_ != DeviceState::kOpening || !opening_done_.load(std::memory_order_acquire)) return;
  if (opener_.joinable()) opener_.join();
  if (!opening_.opened) {
    state_ = DeviceState::kNone;
    log::Info("Audio: no sound device ({}); playing silently", opening_.why_not);
    // IsPlaying looks at the waiting entries first; a loop left here would count as playing for
    // good, since loops do not expire.
    for (Waiting& waiting : waiting_) waiting = {};
    to_prepare_.clear();
    return;
  }
  state_ = DeviceState::kOpen;
  device_rate_ = opening_.rate;
  // Voices may have been opened while there was no device, so the mixer now gets as many channels
  // as the vectors have grown to.
  mixer().AllocateChannels(static_cast<int>(channel_open_.size()));
  // Only weak references were kept, so clips dropped in the meantime are not converted.
  for (const auto& weak : to_prepare_)
    if (auto clip = weak.lock()) ChunkFor(clip);
  to_prepare_.clear();
}

bool MixerAudioBackend::Valid(VoiceId voice) const {
  // A closed voice's id is refused until OpenVoice gives that channel out again.
  return voice >= 0 && static_cast<size_t>(voice) < channel_open_.size() &&
         channel_open_[static_cast<size_t>(voice)];
}

VoiceId MixerAudioBackend::OpenVoice(std::string_view /*label*/) {
  auto free = std::find(channel_open_.begin(), channel_open_.end(), false);
  if (free == channel_open_.end()) {
    // With all 16 channels taken, the mixer and the three vectors grow to 32; voices already open
    // keep their numbers.
    size_t grown = channel_open_.size() * 2;
    if (device_open()) mixer().AllocateChannels(static_cast<int>(grown));
    channel_open_.resize(grown, false);
    channel_paused_.resize(grown, false);
    waiting_.resize(grown);
    free = std::find(channel_open_.begin(), channel_open_.end(), false);
  }
  *free = true;
  auto channel = static_cast<VoiceId>(free - channel_open_.begin());
  // A reused channel may still have the volume of its last voice.
  if (device_open()) mixer().Volume(channel, MIX_MAX_VOLUME);
  return channel;
}

void MixerAudioBackend::CloseVoice(VoiceId voice) {
  if (!Valid(voice)) return;
  if (device_open()) mixer().HaltChannel(voice);
  channel_open_[static_cast<size_t>(voice)] = false;
  channel_paused_[static_cast<size_t>(voice)] = false;
  // Pause state and waiting play are cleared so that the channel's next owner inherits neither.
  waiting_[static_cast<size_t>(voice)] = {};
}

// The pointer is good only until OpenVoice resizes waiting_.
MixerAudioBackend::Waiting* MixerAudioBackend::WaitingOn(VoiceId voice) {
  if (!Valid(voice)) return nullptr;
  Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  return waiting.clip ? &waiting : nullptr;
}

void MixerAudioBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || !clip->ready()) return;
  if (device_open()) {
    ChunkFor(clip);
  } else if (state_ == DeviceState::kOpening) {
    // Conversion needs the device's rate, which is not known yet; TakeOpening converts these clips
    // later.
    to_prepare_.push_back(clip);
  }
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto found = converted_.find(clip.get());
  // The key is a bare address that a later clip may get again, so an entry counts only while its
  // own clip lives.
  if (found != converted_.end() && !found->second.clip.expired()) return found->second.chunk.get();
  // Clears out dead clips whenever a new one is converted, along with any stale entry under this
  // address.
  ForgetExpiredClips();

  Converted converted;
  converted.clip = clip;
  converted.frames = ToStereoInt16(clip->pcm(), device_rate_);
  if (converted.frames.empty()) {
    log::Error("Audio clip '{}' has no samples to play", clip->name());
    return nullptr;
  }
  auto bytes = static_cast<Uint32>(converted.frames.size() * sizeof(std::int16_t));
  // QuickLoad_RAW does not copy: the chunk points into `frames`, so both are kept in one entry.
  // The length is in bytes, 4 for each stereo frame.
  converted.chunk = {
      mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.frames.data()), bytes),
      MixerChunkDeleter{mixer().FreeChunk}};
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
  if (!Valid(voice) || !clip || state_ == DeviceState::kNone) return;
  // The newest play replaces one that was still waiting on this voice.
  waiting_[static_cast<size_t>(voice)] = {};
  if (!device_open() || !clip->ready()) {
    // Cuts off the earlier sound now, or it would go on while the new clip waits for its samples.
    if (device_open()) mixer().HaltChannel(voice);
    waiting_[static_cast<size_t>(voice)] = {clip, loop, volume};
    return;
  }
  if (Mix_Chunk* chunk = ChunkFor(clip)) Start(voice, chunk, *clip, loop, volume);
}

void MixerAudioBackend::Start(VoiceId voice, Mix_Chunk* chunk, const AudioClip& clip, bool loop,
                              float volume) {
  // Set before the sound starts, so that its beginning is not heard at the channel's earlier
  // volume.
  mixer().Volume(voice, MixerVolume(volume));
  channel_paused_[static_cast<size_t>(voice)] = false;
  // The mixer counts repeats: -1 loops without end and 0 plays once. Only the first failure is
  // logged, as a failing play could otherwise fill the log.
  if (mixer().PlayChannel(voice, chunk, loop ? -1 : 0) < 0 && !play_error_logged_) {
    log::Error("Audio: could not play '{}': {}", clip.name(), Mix_GetError());
    play_error_logged_ = true;
  }
}

void MixerAudioBackend::Advance(double seconds) {
  // Comes first, so that waiting plays can start in the frame in which the device is found open.
  TakeOpening();
  for (size_t voice = 0; voice < waiting_.size(); ++voice) {
    Waiting& waiting = waiting_[voice];
    if (!waiting.clip) continue;
    // Time spent paused does not make a sound late.
    if (!waiting.paused) waiting.waited += seconds;
    if (!device_open() || !waiting.clip->ready()) {
      // A single sound that would come too late is dropped, while a loop keeps waiting.
      if (!waiting.loop && waiting.waited > kLateStartSeconds) waiting = {};
      continue;
    }
    // The entry is emptied before the start because Pause looks for a waiting play first: with the
    // entry still there, it would mark that and leave the channel running.
    Waiting ready = std::move(waiting);
    waiting = {};
    // Checked again because the clip may become ready in the same frame in which its wait passes
    // the limit.
    if (!ready.loop && ready.waited > kLateStartSeconds) continue;
    auto id = static_cast<VoiceId>(voice);
    if (Mix_Chunk* chunk = ChunkFor(ready.clip)) {
      Start(id, chunk, *ready.clip, ready.loop, ready.volume);
      // Started and then held, so that a later Resume plays it from its beginning.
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
  // A voice with nothing to play is not marked, so IsPaused stays false for it.
  if (!Valid(voice) || !device_open() || mixer().Playing(voice) == 0) return;
  mixer().Pause(voice);
  channel_paused_[static_cast<size_t>(voice)] = true;
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (Waiting* waiting = WaitingOn(voice)) {
    waiting->paused = false;
    return;
  }
  if (!Valid(voice) || !device_open()) return;
  mixer().Resume(voice);
  channel_paused_[static_cast<size_t>(voice)] = false;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (!Valid(voice)) return;
  // Cancels a play that has not started as well, or Advance would start it after the stop.
  waiting_[static_cast<size_t>(voice)] = {};
  if (device_open()) mixer().HaltChannel(voice);
  channel_paused_[static_cast<size_t>(voice)] = false;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  // A waiting play keeps the new volume for Start, which sets the channel's volume again.
  if (Waiting* waiting = WaitingOn(voice)) waiting->volume = volume;
  if (Valid(voice) && device_open()) mixer().Volume(voice, MixerVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  if (!Valid(voice)) return false;
  const Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  // A play that still waits counts as playing although nothing is heard yet.
  if (waiting.clip) return !waiting.paused;
  // The mixer also reports a paused channel as playing, so the flag kept here tells the two apart.
  return device_open() && mixer().Playing(voice) != 0 &&
         !channel_paused_[static_cast<size_t>(voice)];
}

bool MixerAudioBackend::IsPaused(VoiceId voice) const {
  if (!Valid(voice)) return false;
  const Waiting& waiting = waiting_[static_cast<size_t>(voice)];
  if (waiting.clip) return waiting.paused;
  return device_open() && mixer().Playing(voice) != 0 &&
         channel_paused_[static_cast<size_t>(voice)];
}

}  // namespace engine
