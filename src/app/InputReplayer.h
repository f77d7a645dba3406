#pragma once

#include <cstddef>
#include <optional>

#include "app/Recording.h"
#include "platform/RuntimeSystem.h"

namespace engine {
class Input;
class Runtime;
}  // namespace engine

namespace gatehold::app {

// Plays a recording back: hands each recorded input to the runtime's input at the moment it
// first came (after the same input poll), gives each frame its recorded time, and checks each
// frame's state hash against the recorded one. The first frame that differs is logged; the run
// ends with the recording's last frame, or, in one without frames, once its last input is in.
class InputReplayer : public engine::RuntimeSystem {
 public:
  // `catching_up`: a resumed battle re-simulated from its journal, which goes on past the
  // journal's end; the autoplay bots of a journal they played in play along as they did, and the
  // touches they made then are not handed in again.
  InputReplayer(engine::Runtime& runtime, engine::Input& input, Recording recording,
                bool catching_up = false);

  // The time of the frame about to run, such that its update is given the time recorded for it
  // at the game speed of now; 1/60 s past the recording's end.
  double NextFrameSeconds() const;
  void PollInput() override;
  void EndFrame() override;

  // After the run: true when every frame and the final hash matched, or every frame played when
  // a time limit stopped the run first. Logs the outcome.
  bool Matched(bool stopped_by_time);
  std::optional<unsigned long long> first_difference() const { return first_difference_; }
  // A resumed battle's catch-up is over: from now on the game's own input plays.
  void Stop() { active_ = false; }
  bool active() const { return active_; }

 private:
  void Feed();

  engine::Runtime& runtime_;
  engine::Input& input_;
  Recording recording_;
  bool catching_up_;
  bool bots_live_;
  bool active_ = true;
  size_t next_input_ = 0;
  std::optional<unsigned long long> first_difference_;
};

}  // namespace gatehold::app
