/*
 * Adds one to `time` for each second waited, in a task started on the first frame, and formats the
 * count: 125 reads "2 : 05".
 */
#include "game/core/Time_Handler.h"

#include "platform/Task.h"

namespace gatehold {

void Time_Handler::OnFirstFrame() {
  StartTask("Time", Time());
}

engine::Task Time_Handler::Time() {
  while (true) {
    co_await engine::WaitSeconds{1.0f};
    ++time;
  }
}

std::string Time_Handler::ReturnTime() const {
  int seconds = time % 60;
  std::string text = std::to_string(time / 60) + " : ";
  if (seconds <= 9) text += '0';
  text += std::to_string(seconds);
  return text;
}

}  // namespace gatehold
