#pragma once

#include <string>
#include <utility>

#include "platform/ui/Widget.h"

namespace engine {

// A text label: one line in the game's font, `font_size` reference pixels high, centred
// vertically in its rectangle and aligned across it; with an outline of `outline_width`
// reference pixels, it stands out on any ground.
class Text : public Widget {
 public:
  std::string text;
  float font_size = 32.0f;
  TextAlign alignment = TextAlign::kCenter;
  Color color;
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outline_width = 0.0f;
  // Drawn smaller when the text would be wider than its rectangle (numbers that grow).
  bool shrink_to_fit = false;

  Text() { raycast_target = false; }
  explicit Text(std::string text, float font_size = 32.0f, Color color = {})
      : text(std::move(text)), font_size(font_size), color(color) {
    raycast_target = false;
  }

  void Draw(DrawContext& context) override;
};

}  // namespace engine
