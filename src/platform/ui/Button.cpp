/*
 * Keeps the click handlers, runs them when a click counts, and picks the button's tint afresh from
 * its state on each draw.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::AddClickHandler(std::function<void()> handler) {
  // Calling an empty std::function throws, so one never gets into the list.
  if (handler) handlers_.push_back(std::move(handler));
}

void Button::Click() {
  if (!active() || !interactable) return;
  // A handler may add handlers; those run from the next click on.
  size_t count = handlers_.size();
  for (size_t i = 0; i < count; ++i) handlers_[i]();
}

void Button::Draw(DrawContext& context) {
  // Disabled wins over pressed: a button switched off while held shows the disabled tint.
  Color tint = !interactable ? disabled_tint : pressed_ ? pressed_tint : normal_tint;
  tint = Faded(tint);
  if (tint.a > 0.0f) {
    if (picture.empty()) {
      context.FillRect(screen_rect(), tint);
    } else {
      context.DrawBoundPicture(binding_, picture, screen_rect(), tint);
    }
  }
  Color caption = Faded(label_color);
  if (!label.empty() && caption.a > 0.0f)
    context.DrawText(label, screen_rect(), font_size * layout_scale(), TextAlign::kCenter, caption);
}

}  // namespace engine
