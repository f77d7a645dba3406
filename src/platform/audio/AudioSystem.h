#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace engine {

class ClipRenderer;
class Runtime;
class SilentAudioBackend;
class SoundDevice;

class AudioPlayer;

// The two volumes a player can set apart: music, and every other sound.
enum class AudioGroup { kEffects, kMusic };

// Where sound goes: a real device, or the silent stand-in that records what was played.
// Headless runs and tests choose kSilent, so they never touch an audio device.
enum class AudioOutput { kSilent, kDevice };

// The game's audio: owns the backend and the library of clips by name. Audio players find it
// with runtime().FindSystem<AudioSystem>().
class AudioSystem : public RuntimeSystem {
 public:
  // kDevice plays on `device`, or opens one of its own in the background when none is given;
  // if none opens, the game plays on without sound, with one info line.
  AudioSystem(Runtime& runtime, AudioOutput output, std::shared_ptr<SoundDevice> device = nullptr);
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  // The silent backend, or nullptr when sound goes to a device.
  SilentAudioBackend* silent();

  // Adds a clip under its name (a later clip of the same name replaces it) and readies it.
  std::shared_ptr<const AudioClip> AddClip(std::string name, synth::Pcm pcm);
  // Adds a clip whose samples `render` makes in the background, in the order added; a play
  // asked for before they are there waits for them (see the backend). With no sound device
  // nothing is rendered (once the device is known to be missing): the clip stays silent and
  // without length.
  std::shared_ptr<const AudioClip> AddClip(std::string name, AudioClip::Render render);
  void AddClip(std::shared_ptr<const AudioClip> clip);
  // nullptr, and an error line, for a name never added.
  std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

  // Whether clips are still being rendered in the background.
  bool rendering() const;
  // Waits until every clip added for rendering is ready and readied.
  void FinishRendering();

  // The volume of a group, 0..1, that multiplies every player's own volume in it; a change
  // reaches the voices that sound now.
  float group_volume(AudioGroup group) const { return group_volumes_[Index(group)]; }
  void set_group_volume(AudioGroup group, float volume);
  // While hushed (a video with a sound of its own shows) every voice goes on without a sound, and
  // the volumes come back after; hushes nest.
  void Hush();
  void Unhush();
  bool hushed() const { return hushes_ > 0; }
  // What a group sounds at now: its volume, or nothing while hushed.
  float output_volume(AudioGroup group) const { return hushed() ? 0.0f : group_volume(group); }

  // Players join while their voice is open, so that a group's volume reaches them.
  void Register(AudioPlayer& player);
  void Unregister(AudioPlayer& player);

  // Clips rendered since the last frame are readied for their device. Audio runs on real time:
  // the stand-in's sounds end after their length of unscaled time.
  void EndFrame() override;
  void Draw() override { drawn_ = true; }

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::unique_ptr<ClipRenderer> renderer_;  // made with the first clip to render
  std::vector<std::shared_ptr<const AudioClip>> rendered_;
  static size_t Index(AudioGroup group) { return group == AudioGroup::kMusic ? 1 : 0; }
  float group_volumes_[2] = {1.0f, 1.0f};
  int hushes_ = 0;
  bool drawn_ = false;  // a frame was drawn since the start
  void RefreshPlayers(const AudioGroup* only);
  std::vector<AudioPlayer*> players_;  // each unregisters before it goes
};

}  // namespace engine
