#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {
class Input;
class Runtime;
class SceneObject;
class Text;
}  // namespace engine

namespace gatehold::content {

// A line of text the player types: a tap on it takes the keyboard (a phone shows its own),
// Backspace takes the last character back and Return submits. It shows the end of what was
// typed when all of it would not fit, and `placeholder` while it is empty and has no keyboard.
class TextField : public engine::Component {
 public:
  static constexpr std::size_t kMaxBytes = 256;

  engine::Handle<engine::Text> shown;
  std::size_t shown_bytes = 30;  // the most of the text's end shown
  std::function<void()> submit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetPlaceholder(std::string placeholder);
  bool focused() const { return focused_; }
  void Focus();
  void Blur();

  void OnCreated() override;
  void OnFrame() override;
  void OnDeactivated() override { Blur(); }

 private:
  void Show();

  std::string text_;
  std::string placeholder_;
  bool focused_ = false;
  const engine::Input* input_ = nullptr;  // found once; systems live as long as the runtime
};

// A field at `offset` from `anchor` of `parent`, `size` big, its text `font_size` high.
TextField& BuildTextField(engine::Runtime& runtime, engine::SceneObject& parent,
                          const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, float font_size);

}  // namespace gatehold::content
