#include "app/InputReplayer.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/StateHash.h"
#include "platform/input/Input.h"

namespace gatehold::app {

InputReplayer::InputReplayer(engine::Runtime& runtime, engine::Input& input, Recording recording)
    : runtime_(runtime), input_(input), recording_(std::move(recording)) {
  Feed();  // what came before the first poll
}

double InputReplayer::NextFrameSeconds() const {
  unsigned long long next = runtime_.frame_count();
  if (next >= recording_.frames.size()) return 1.0 / 60.0;
  // The recording holds each update's own time; slowed, the frame loop halves what it is given.
  const auto* speed = runtime_.FindSystem<engine::SimulationSpeed>();
  return recording_.frames[next].seconds / (speed ? speed->update_fraction() : 1.0);
}

void InputReplayer::PollInput() {
  Feed();
}

void InputReplayer::Feed() {
  while (next_input_ < recording_.inputs.size() &&
         recording_.inputs[next_input_].poll <= input_.poll_count()) {
    const RecordedInput& recorded = recording_.inputs[next_input_++];
    if (recorded.event) {
      input_.HandleEvent(*recorded.event);
    } else {
      const auto& s = recorded.screen;
      input_.SetScreenSize(s[0], s[1], s[2], s[3]);
    }
  }
}

void InputReplayer::EndFrame() {
  unsigned long long frame = runtime_.frame_count();
  if (frame > recording_.frames.size()) return;
  uint64_t recorded = recording_.frames[frame - 1].hash;
  if (!first_difference_) {
    uint64_t hash = engine::HashOf(runtime_);
    if (hash != recorded) {
      first_difference_ = frame;
      engine::log::Error(
          "Replay differs from its recording first at frame {} ({:.3f} game seconds): state "
          "hash {}, recorded {}",
          frame, runtime_.clock().time(), engine::HashText(hash), engine::HashText(recorded));
    }
  }
  if (frame == recording_.frames.size()) runtime_.Quit();
}

bool InputReplayer::Matched() {
  uint64_t final_hash = engine::HashOf(runtime_);
  bool complete = runtime_.frame_count() == recording_.frames.size();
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
