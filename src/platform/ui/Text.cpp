#include "platform/ui/Text.h"

namespace engine {

void Text::Draw(DrawContext& context) {
  Color shown = Faded(color);
  if (text.empty() || shown.a <= 0.0f) return;
  float pixels = font_size * layout_scale();
  if (shrink_to_fit) {
    float width = context.MeasureText(text, pixels).x;
    if (width > screen_rect().width && width > 0.0f) pixels *= screen_rect().width / width;
  }
  context.DrawText(text, screen_rect(), pixels, alignment, shown);
}

}  // namespace engine
