#include "platform/ui/Text.h"

namespace engine {

void Text::Draw(DrawContext& context) {
  Color shown = Faded(color);
  if (text.empty() || shown.a <= 0.0f) return;
  context.DrawText(text, screen_rect(), font_size * layout_scale(), alignment, shown);
}

}  // namespace engine
