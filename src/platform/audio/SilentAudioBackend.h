#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

enum class AudioAction { kPlay, kPause, kResume, kStop };

const char* ToString(AudioAction action);

// One call a player made. The views stay valid as long as the backend lives.
struct AudioRecord {
  std::string_view player;
  std::string_view clip;  // empty when the voice had no clip
  AudioAction action;
};

// Plays nothing, and writes down what each player asked for. It stands in when no audio device
// opens and in tests.
//
// A sound "plays" for its clip's length of real time as the runtime counts it (the unscaled
// frame times given to Advance), as a device would: the game's time scale does not stop audio.
// In headless runs real time is the fixed frame time, so the same run gives the same journal.
class SilentAudioBackend : public AudioBackend {
 public:
  // A long unattended run stops recording here (with one log line) instead of growing forever.
  static constexpr size_t kJournalLimit = 10000;
  // Room made ahead for player names (of up to kLabelRoom characters) as for voices, so that a
  // player opening its voice at its first sound does not reach the heap.
  static constexpr size_t kReservedLabels = 64;
  static constexpr size_t kLabelRoom = 47;

  SilentAudioBackend();

  std::string_view name() const override { return "silent"; }
  SilentAudioBackend* as_silent() override { return this; }
  VoiceId OpenVoice(std::string_view label) override;
  void CloseVoice(VoiceId voice) override;
  void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) override {}
  void Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop,
            float volume) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Advance(double seconds) override;
  bool may_sound() const override { return false; }

  const std::vector<AudioRecord>& journal() const { return journal_; }
  // The journal as "player: action clip" lines, the easiest form to compare in a test.
  std::vector<std::string> JournalLines() const;
  // The records of one player, in order.
  std::vector<AudioRecord> JournalOf(std::string_view player) const;
  void ClearJournal();

  float volume(VoiceId voice) const;
  // The clip the voice played last (nullptr before its first Play).
  const AudioClip* clip(VoiceId voice) const;

 private:
  struct Voice {
    std::string_view label;
    std::shared_ptr<const AudioClip> clip;
    bool open = false;
    bool started = false;
    bool paused = false;
    bool loop = false;
    double remaining = 0.0;
    float volume = 1.0f;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  std::string_view KeepLabel(std::string_view label);
  void Record(const Voice& voice, AudioAction action);

  std::vector<Voice> voices_;
  std::deque<std::string> labels_;  // a deque, so that views into it stay valid as it grows
  size_t labels_used_ = 0;          // the rest are made ahead, empty
  std::vector<AudioRecord> journal_;
  std::vector<std::shared_ptr<const AudioClip>> journal_clips_;  // keeps the clip names alive
  bool journal_full_logged_ = false;
};

}  // namespace engine
