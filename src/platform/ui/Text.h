#pragma once

#include <string>
#include <utility>

#include "platform/ui/Widget.h"

namespace engine {

// A text label: one line in the game's font, `font_size` reference pixels high, centred
// vertically in its rectangle and aligned across it.
class Text : public Widget {
 public:
  std::string text;
  float font_size = 32.0f;
  TextAlign alignment = TextAlign::kCenter;
  Color color;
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
