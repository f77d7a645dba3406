/*
 * Feeds a recording's inputs back by poll count and compares the state hash after each frame that
 * has one recorded. The frame loop takes its time from NextFrameSeconds, PollInput hands in the
 * inputs that are due, and EndFrame checks the result and may end the run. Matched gives the
 * verdict afterwards from the first difference, the frame count and the final hash.
 */
#include "app/InputReplayer.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/StateHash.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticEvents.h"

namespace gatehold::app {

// The bots_live_ initializer must read the member recording_, as the parameter of nearly the same
// name has been moved from by then. This relies on recording_ being declared before bots_live_.
InputReplayer::InputReplayer(engine::Runtime& runtime, engine::Input& input, Recording recording,
                             bool catching_up)
    : runtime_(runtime),
      input_(input),
      recording_(std::move(recording)),
      catching_up_(catching_up),
      bots_live_(catching_up && recording_.header.autoplay) {
  Feed();  // what came before the first poll
}

double InputReplayer::NextFrameSeconds() const {
  // The count of finished frames is also the index of the frame about to run.
  unsigned long long next = runtime_.frame_count();
  if (next >= recording_.frames.size()) return 1.0 / 60.0;
  // The recording holds each update's own time; slowed, the frame loop halves what it is given.
  const auto* speed = runtime_.FindSystem<engine::SimulationSpeed>();
  // At half speed a recorded 1/60 s is returned as 1/30 s, which the frame loop halves to 1/60 s
  // again.
  return recording_.frames[next].seconds / (speed ? speed->update_fraction() : 1.0);
}

void InputReplayer::PollInput() {
  if (active_) Feed();
}

namespace {
// Only finger events carry the injected device's id; events of other types are taken as not the
// bot's.
bool MadeByBot(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return event.tfinger.touchId == engine::synthetic_events::kInjectedTouchDevice;
    default:
      return false;
  }
}
}  // namespace

// Relies on the inputs being in poll order. With inputs at polls 3, 3 and 5 and a poll count of 4,
// the first two are handed in and the third waits.
void InputReplayer::Feed() {
  while (next_input_ < recording_.inputs.size() &&
         recording_.inputs[next_input_].poll <= input_.poll_count()) {
    const RecordedInput& recorded = recording_.inputs[next_input_++];
    if (recorded.event) {
      // A bot's touch that is left out is still consumed, so the inputs after it keep their
      // places.
      if (!bots_live_ || !MadeByBot(*recorded.event)) input_.HandleEvent(*recorded.event);
    } else {
      const auto& s = recorded.screen;
      input_.SetScreenSize(s[0], s[1], s[2], s[3]);
    }
  }
}

void InputReplayer::EndFrame() {
  if (!active_) return;
  unsigned long long frame = runtime_.frame_count();
  if (recording_.frames.empty()) {
    // Nothing to check: the input decides, and the run ends once the last of it is in.
    if (next_input_ == recording_.inputs.size()) runtime_.Quit();
    return;
  }
  // Frames past the recording's end, as when a resumed battle goes on, have nothing to be compared
  // with.
  if (frame > recording_.frames.size()) return;
  const std::optional<uint64_t>& noted = recording_.frames[frame - 1].hash;
  // Hashing stops after the first difference, since that frame is the one reported.
  if (noted && !first_difference_) {
    uint64_t recorded = *noted;
    uint64_t hash = engine::HashOf(runtime_);
    if (hash != recorded) {
      first_difference_ = frame;
      engine::log::Error(
          "Replay differs from its recording first at frame {} ({:.3f} game seconds): state "
          "hash {}, recorded {}",
          frame, runtime_.clock().time(), engine::HashText(hash), engine::HashText(recorded));
    }
  }
  if (frame == recording_.frames.size() && !catching_up_) runtime_.Quit();
}

bool InputReplayer::Matched(bool stopped_by_time) {
  uint64_t final_hash = engine::HashOf(runtime_);
  if (recording_.frames.empty()) {
    engine::log::Warning("The recording has no frames: its input played over {} frames, unchecked",
                         runtime_.frame_count());
    return true;
  }
  unsigned long long frames = runtime_.frame_count();
  bool complete = frames == recording_.frames.size();
  // A run cut short by its time limit passes on the frames it played: 300 of 1000 without a
  // difference count as a match, while the same 300 without a time limit fail below.
  if (stopped_by_time && frames < recording_.frames.size() && !first_difference_) {
    engine::log::Info("Replay matches its recording over its first {} of {} frames", frames,
                      recording_.frames.size());
    return true;
  }
  // A recording without a final hash is judged by its frames alone.
  bool matched = !first_difference_ && complete &&
                 (!recording_.final_hash || *recording_.final_hash == final_hash);
  if (matched) {
    engine::log::Info("Replay matches its recording over {} frames: final hash {}",
                      runtime_.frame_count(), engine::HashText(final_hash));
  } else if (!first_difference_) {
    engine::log::Error("Replay ended after {} of {} frames with final hash {}",
                       runtime_.frame_count(), recording_.frames.size(),
                       engine::HashText(final_hash));
  }
  return matched;
}

}  // namespace gatehold::app
