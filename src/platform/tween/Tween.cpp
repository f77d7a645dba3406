/*
 * Passes each call on to the TweenSystem with the handle's index and generation; a default-made
 * handle has no system and does nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

namespace engine {

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (system_) system_->SetCallback(index_, generation_, std::move(callback));
  return *this;
}

void Tween::Cancel() {
  if (system_) system_->Cancel(index_, generation_);
}

bool Tween::running() const {
  return system_ && system_->IsRunning(index_, generation_);
}

}  // namespace engine
