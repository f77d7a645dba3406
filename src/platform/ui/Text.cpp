/*
 * Draws one line of text, with its rim beneath it, at the scale the canvas last gave the widget.
 */
#include "platform/ui/Text.h"

namespace engine {

void Text::Draw(DrawContext& context) {
  Color shown = Faded(color);
  if (text.empty() || shown.a <= 0.0f) return;
  float pixels = font_size * layout_scale();
  if (shrink_to_fit) {
    // Width is taken to grow in step with height: 300 pixels measured in a 200 pixel box turn a 30
    // pixel font into 20.
    float measured = context.MeasureText(text, pixels).x;
    if (measured > screen_rect().width && measured > 0.0f) pixels *= screen_rect().width / measured;
  }
  Color edge = Faded(outline);
  float width = outline_width * layout_scale();
  if (edge.a > 0.0f && width > 0.0f) {
    // The text drawn round its place in the outline's colour: eight copies read as a rim.
    constexpr float kDiagonal = 0.7071f;
    // The diagonal steps are about 1/√2 on each axis, so all eight copies lie equally far out.
    const Vec2 around[] = {{1, 0},
                           {-1, 0},
                           {0, 1},
                           {0, -1},
                           {kDiagonal, kDiagonal},
                           {-kDiagonal, kDiagonal},
                           {kDiagonal, -kDiagonal},
                           {-kDiagonal, -kDiagonal}};
    for (Vec2 step : around) {
      PixelRect box = screen_rect();
      box.x += step.x * width;
      box.y += step.y * width;
      context.DrawText(text, box, pixels, alignment, edge);
    }
  }
  // Drawn last, to cover the middle of the outline copies.
  context.DrawText(text, screen_rect(), pixels, alignment, shown);
}

}  // namespace engine
