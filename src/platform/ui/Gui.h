#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/Vec2.h"
#include "platform/graphics/DrawContext.h"

namespace engine {

class Input;

// The immediate-mode GUI that components draw with in their OnGui hook, after the canvases.
// Rectangles are in screen pixels with the origin at the LOWER left, y up, like every other
// screen position of the engine (FromTopLeft converts a rectangle measured from the top).
//
// Style settings (font size, colours) persist from one GUI pass to the next. Outside the pass
// the drawing calls do nothing and Button returns false.
class Gui {
 public:
  float font_size = 16.0f;  // pixels, for labels and button captions
  Color text_color{1.0f, 1.0f, 1.0f, 1.0f};
  Color button_color{0.25f, 0.25f, 0.3f, 0.9f};
  Color button_pressed_color{0.4f, 0.4f, 0.5f, 0.9f};
  Color button_text_color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string button_picture;  // drawn tinted instead of the plain rectangle when set
  // The pass is drawn after the canvases of this sort order or lower and under those above it
  // (a toast's line stays readable over a panel drawn by the pass).
  int sort_order = std::numeric_limits<int>::max();

  // The UiSystem brackets each pass with these.
  void Begin(DrawContext& context, const Input* input);
  void End();

  Vec2 screen_size() const;
  float screen_width() const { return screen_size().x; }
  float screen_height() const { return screen_size().y; }
  // A rectangle given from the top left corner of the screen (y down), in engine terms.
  PixelRect FromTopLeft(float x, float y, float width, float height) const;

  // Text along the top of `rect`, left-aligned, in the current font size and text colour.
  void Label(const PixelRect& rect, std::string_view text);
  void Label(const PixelRect& rect, std::string_view text, float font_pixels, Color color);
  // A button with a centred caption; true in the frame a touch that began on it ends on it.
  bool Button(const PixelRect& rect, std::string_view text);
  // The picture as large as fits in `rect` keeping its proportions, centred.
  void Picture(const PixelRect& rect, std::string_view path);

 private:
  DrawContext* context_ = nullptr;
  const Input* input_ = nullptr;
};

}  // namespace engine
