/*
 * Simulates playback as a table of voice slots whose time moves only in Advance, and journals each
 * play, pause, resume and stop on an open voice. A VoiceId is an index into the table, and calls
 * with an id go through Find, which turns away ids out of range or closed. Journal records hold
 * views, not strings: player names live in labels_ and clip names in the clips held by
 * journal_clips_, so the journal and its clips must grow and be cleared together.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>

#include "platform/Log.h"

namespace engine {

const char* ToString(AudioAction action) {
  switch (action) {
    case AudioAction::kPlay:
      return "play";
    case AudioAction::kPause:
      return "pause";
    case AudioAction::kResume:
      return "resume";
    case AudioAction::kStop:
      return "stop";
  }
  return "?";
}

SilentAudioBackend::SilentAudioBackend() {
  voices_.reserve(kReservedVoices);
  labels_.resize(kReservedLabels);
  for (std::string& label : labels_) label.reserve(kLabelRoom);
  // The whole journal up front, so that recording in a long run never reaches the heap.
  journal_.reserve(kJournalLimit);
  journal_clips_.reserve(kJournalLimit);
}

// Takes the first closed slot, so ids are reused: with 0, 1 and 2 open, closing 1 makes the next
// call return 1. An id must not be used after its voice was closed.
VoiceId SilentAudioBackend::OpenVoice(std::string_view label) {
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
  // Growing the vector can move the voices, so a pointer from Find must not be kept across this
  // call.
  if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
  *free = Voice{};
  free->open = true;
  free->label = KeepLabel(label);
  return static_cast<VoiceId>(free - voices_.begin());
}

// The reset also drops the voice's hold on its clip. Closing leaves no record in the journal.
void SilentAudioBackend::CloseVoice(VoiceId voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

void SilentAudioBackend::Play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                              bool loop, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  v->loop = loop;
  v->volume = volume;
  v->paused = false;
  // A null clip or one of no length never counts as started, yet the call is still recorded.
  v->remaining = clip ? clip->length_seconds() : 0.0;
  v->started = v->remaining > 0.0;
  Record(*v, AudioAction::kPlay);
}

void SilentAudioBackend::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // Only a started voice can become paused; the request is journaled either way.
  if (v->started) v->paused = true;
  Record(*v, AudioAction::kPause);
}

void SilentAudioBackend::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->paused = false;
  Record(*v, AudioAction::kResume);
}

void SilentAudioBackend::Stop(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v) return;
  // The clip stays set, so clip() still reports it, but a later Resume cannot bring the sound
  // back: only Play sets started.
  v->started = false;
  v->paused = false;
  Record(*v, AudioAction::kStop);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->started && !v->paused;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->started && v->paused;
}

// Runs down the voices that are sounding once; looping ones go on until stopped, and paused ones
// keep their remaining time. A clip of 1.0 seconds advanced by 0.4 has 0.6, then 0.2 left, and
// ends on the third call.
void SilentAudioBackend::Advance(double seconds) {
  for (Voice& v : voices_) {
    if (!v.open || !v.started || v.paused || v.loop) continue;
    v.remaining -= seconds;
    if (v.remaining <= 0.0) v.started = false;
  }
}

std::vector<std::string> SilentAudioBackend::JournalLines() const {
  std::vector<std::string> lines;
  lines.reserve(journal_.size());
  for (const AudioRecord& record : journal_) {
    std::string line = fmt::format("{}: {}", record.player, ToString(record.action));
    if (!record.clip.empty()) line += fmt::format(" {}", record.clip);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<AudioRecord> SilentAudioBackend::JournalOf(std::string_view player) const {
  std::vector<AudioRecord> records;
  for (const AudioRecord& record : journal_)
    if (record.player == player) records.push_back(record);
  return records;
}

// Lets go of the clips along with the records that view their names, and allows the "journal full"
// line to be logged again.
void SilentAudioBackend::ClearJournal() {
  journal_.clear();
  journal_clips_.clear();
  journal_full_logged_ = false;
}

float SilentAudioBackend::volume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

const AudioClip* SilentAudioBackend::clip(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->clip.get() : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return nullptr;
  Voice& v = voices_[static_cast<size_t>(voice)];
  return v.open ? &v : nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  // Casting const away is sound here because the other overload only reads.
  return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

std::string_view SilentAudioBackend::KeepLabel(std::string_view label) {
  // Players are pooled and share names, so a label seen before is reused.
  for (size_t i = 0; i < labels_used_; ++i)
    if (labels_[i] == label) return labels_[i];
  // Past the reserved labels the deque grows by one. Labels are not removed when a voice closes or
  // the journal is cleared, so views already handed out keep their text.
  if (labels_used_ == labels_.size()) labels_.emplace_back();
  return labels_[labels_used_++].assign(label);
}

void SilentAudioBackend::Record(const Voice& voice, AudioAction action) {
  if (journal_.size() >= kJournalLimit) {
    if (!journal_full_logged_)
      log::Info("Silent audio: journal full at {} records; no longer recording", kJournalLimit);
    journal_full_logged_ = true;
    return;
  }
  // Both vectors get one entry per record, a null clip included, so the name viewed here lives as
  // long as its record.
  journal_.push_back({voice.label, voice.clip ? std::string_view(voice.clip->name()) : "", action});
  journal_clips_.push_back(voice.clip);
}

}  // namespace engine
