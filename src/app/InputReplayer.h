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
// ends with the recording's last frame.
class InputReplayer : public engine::RuntimeSystem {
 public:
  InputReplayer(engine::Runtime& runtime, engine::Input& input, Recording recording);

  // The time of the frame about to run, such that its update is given the time recorded for it
  // at the game speed of now; 1/60 s past the recording's end.
  double NextFrameSeconds() const;
  void PollInput() override;
  void EndFrame() override;

  // After the run: true when every frame and the final hash matched. Logs the outcome.
  bool Matched();
  std::optional<unsigned long long> first_difference() const { return first_difference_; }

 private:
  void Feed();

  engine::Runtime& runtime_;
  engine::Input& input_;
  Recording recording_;
  size_t next_input_ = 0;
  std::optional<unsigned long long> first_difference_;
};

}  // namespace gatehold::app
