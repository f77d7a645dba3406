/*
 * Runs the whole toast from one countdown, left_: Show fills it and makes the panel opaque,
 * OnFrame runs it down on unscaled time and turns it into an alpha, and the panel is hidden when
 * it reaches zero.
 */
#include "game/services/Toast.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gatehold {

void Toast::Show(std::string text) {
  text_ = std::move(text);
  if (line) line->text = text_;
  left_ = kShownSeconds + kFadeSeconds;
  if (panel) panel->SetActive(true);
  SetAlpha(1.0f);
}

void Toast::OnFrame() {
  if (left_ <= 0.0f) return;
  left_ = std::max(0.0f, left_ - runtime().clock().unscaled_delta_time());
  // Stays at 1 until left_ falls below 0.6, then drops evenly: 0.3 s left gives 0.5.
  SetAlpha(std::min(1.0f, left_ / kFadeSeconds));
  if (left_ <= 0.0f && panel) panel->SetActive(false);
}

void Toast::SetAlpha(float alpha) {
  if (backing) backing->SetAlpha(alpha);
  if (line) line->SetAlpha(alpha);
}

void ToastOn(const engine::Handle<Toast>& toast, std::string text) {
  engine::log::Debug("Toast: {}", text);
  if (toast) toast->Show(std::move(text));
}

}  // namespace gatehold
