#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RuntimeSystem.h"
#include "platform/graphics/DrawContext.h"
#include "platform/ui/UiSystem.h"

namespace ui_test {

// A screen that writes down what was drawn on it, one call per entry.
struct FakeScreen : engine::DrawContext {
  struct Call {
    std::string kind;  // "rect", "picture", "text"
    std::string what;  // picture path or text
    engine::PixelRect rect;
    engine::Color color;
    float font_pixels = 0.0f;
    engine::TextAlign align = engine::TextAlign::kLeft;
  };

  engine::Vec2 screen{1280.0f, 720.0f};
  std::map<std::string, float, std::less<>> aspects;  // pictures not listed are square
  std::vector<Call> calls;

  engine::Vec2 size() const override { return screen; }
  void FillRect(const engine::PixelRect& rect, engine::Color color) override {
    calls.push_back({"rect", "", rect, color});
  }
  void DrawPicture(std::string_view path, const engine::PixelRect& where, engine::Color tint,
                   float /*rotation*/, bool /*flip_x*/) override {
    calls.push_back({"picture", std::string(path), where, tint});
  }
  float PictureAspect(std::string_view path) override {
    auto found = aspects.find(path);
    return found == aspects.end() ? 1.0f : found->second;
  }
  void DrawText(std::string_view text, const engine::PixelRect& box, float font_pixels,
                engine::TextAlign align, engine::Color color) override {
    calls.push_back({"text", std::string(text), box, color, font_pixels, align});
  }
  engine::Vec2 MeasureText(std::string_view text, float font_pixels) override {
    return {static_cast<float>(text.size()) * font_pixels * 0.5f, font_pixels};
  }

  const Call* Find(std::string_view what) const {
    for (const Call& call : calls)
      if (call.what == what) return &call;
    return nullptr;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> order;
    for (const Call& call : calls) order.push_back(call.what.empty() ? call.kind : call.what);
    return order;
  }
};

// Stands in for the graphics system: draws the UI layer onto the fake screen in stage 8.
struct FakeGraphics : engine::RuntimeSystem {
  FakeGraphics(engine::UiSystem& ui, FakeScreen& screen) : ui(ui), screen(screen) {}
  void Draw() override {
    screen.calls.clear();
    ui.DrawScreen(screen);
  }
  engine::UiSystem& ui;
  FakeScreen& screen;
};

}  // namespace ui_test
