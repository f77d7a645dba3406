/*
 * Draws each control at the moment it is called, keeping no record of controls between calls.
 * Begin lends the drawing context and input that the calls use, and End takes them away, which
 * turns drawing off again.
 */
#include "platform/ui/Gui.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Image.h"

namespace engine {

namespace {

// A line of text takes a little more than its font size.
constexpr float kLineHeight = 1.25f;

}  // namespace

void Gui::Begin(DrawContext& context, const Input* input) {
  context_ = &context;
  // May be null: buttons are then drawn but can be neither held nor clicked.
  input_ = input;
}

void Gui::End() {
  context_ = nullptr;
  input_ = nullptr;
}

Vec2 Gui::screen_size() const {
  return context_ ? context_->size() : Vec2{};
}

PixelRect Gui::FromTopLeft(float x, float y, float width, float height) const {
  // On a screen 720 high, y 10 and height 40 give a lower edge of 670.
  return {x, screen_height() - y - height, width, height};
}

void Gui::Label(const PixelRect& rect, std::string_view text) {
  Label(rect, text, font_size, text_color);
}

void Gui::Label(const PixelRect& rect, std::string_view text, float font_pixels, Color color) {
  if (!context_ || text.empty()) return;
  // A 16 pixel font gets a strip 20 high at the top of `rect`, or the full height where that is
  // less.
  float line = std::min(rect.height, font_pixels * kLineHeight);
  PixelRect top_line{rect.x, rect.y + rect.height - line, rect.width, line};
  context_->DrawText(text, top_line, font_pixels, TextAlign::kLeft, color);
}

bool Gui::Button(const PixelRect& rect, std::string_view text) {
  if (!context_) return false;
  bool clicked = false;
  bool held = false;
  if (input_) {
    for (const Touch& touch : input_->touches()) {
      // Both ends must lie inside, so sliding off releases the button and sliding back holds it
      // again.
      if (!rect.Contains(touch.start_position) || !rect.Contains(touch.position)) continue;
      if (touch.phase == TouchPhase::kEnded) clicked = true;
      if (!touch.ended_or_canceled()) held = true;
    }
  }
  Color fill = held ? button_pressed_color : button_color;
  if (button_picture.empty()) {
    context_->FillRect(rect, fill);
  } else {
    context_->DrawPicture(button_picture, rect, fill);
  }
  if (!text.empty())
    context_->DrawText(text, rect, font_size, TextAlign::kCenter, button_text_color);
  return clicked;
}

void Gui::Picture(const PixelRect& rect, std::string_view path) {
  if (!context_ || path.empty()) return;
  context_->DrawPicture(path, FitKeepingAspect(rect, context_->PictureAspect(path)), Color{});
}

}  // namespace engine
