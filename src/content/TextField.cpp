/*
 * Edits one line of UTF-8 text from the frame's typed input and mirrors it in a label. Focus and
 * Blur switch text input on and off, OnFrame edits only while focused, and changes reach the label
 * through Show. BuildTextField wires the parts together: a button whose click focuses the field,
 * and the label Show writes to.
 */
#include "content/TextField.h"

#include "content/Ui.h"
#include "platform/input/Input.h"

namespace gatehold::content {
namespace {

constexpr engine::Color kPlaceholderInk{0.165f, 0.118f, 0.09f, 0.45f};

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool Continues(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The start of the last `bytes` bytes of `text`, moved on to a whole character.
std::size_t TailStart(const std::string& text, std::size_t bytes) {
  // With 40 bytes of text and a limit of 30 the start is 10; if byte 10 continues a character it
  // moves to 11 or later, so the tail is never over the limit.
  std::size_t start = text.size() > bytes ? text.size() - bytes : 0;
  while (start < text.size() && Continues(text[start])) ++start;
  return start;
}

}  // namespace

void TextField::SetText(std::string text) {
  text_ = std::move(text);
  if (text_.size() > kMaxBytes) text_.resize(kMaxBytes);
  Show();
}

void TextField::SetPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  Show();
}

void TextField::Focus() {
  // A repeated call returns early, so StartTextInput and StopTextInput stay paired.
  if (focused_) return;
  focused_ = true;
  engine::Input::StartTextInput();
  Show();
}

void TextField::Blur() {
  if (!focused_) return;
  focused_ = false;
  engine::Input::StopTextInput();
  Show();
}

void TextField::OnCreated() {
  input_ = runtime().FindSystem<engine::Input>();
}

void TextField::OnFrame() {
  const engine::Input* input = input_;
  if (!focused_ || !input) return;
  bool changed = false;
  const std::string& typed = input->typed_text();
  // Takes whole characters, i to end. At 255 bytes a two-byte character is dropped, yet a one-byte
  // character after it still fits.
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t end = i + 1;
    while (end < typed.size() && Continues(typed[end])) ++end;
    auto lead = static_cast<unsigned char>(typed[i]);
    // Control characters are no part of a line; one that would pass the cap is dropped whole.
    if (lead >= 0x20 && lead != 0x7f && text_.size() + (end - i) <= kMaxBytes) {
      text_.append(typed, i, end - i);
      changed = true;
    }
    i = end;
  }
  // Continuation bytes go first, then the lead byte, so a two-byte character disappears in one
  // press.
  if (input->GetKeyDown(engine::Key::kBackspace) && !text_.empty()) {
    while (!text_.empty() && Continues(text_.back())) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
    changed = true;
  }
  if (changed) Show();
  if (input->GetKeyDown(engine::Key::kReturn) && submit) submit();
}

void TextField::Show() {
  engine::Text* label = shown.get();
  if (!label) return;
  // A focused empty field shows just the caret, not the placeholder.
  const bool empty = text_.empty() && !focused_;
  label->color = empty ? kPlaceholderInk : ui::kInk;
  if (empty) {
    label->text = placeholder_;
    return;
  }
  std::size_t start = TailStart(text_, shown_bytes);
  label->text = (start > 0 ? "..." : "") + text_.substr(start) + (focused_ ? "|" : "");
}

TextField& BuildTextField(engine::Runtime& runtime, engine::SceneObject& parent,
                          const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size, float font_size) {
  engine::Button& box =
      ui::ButtonWith(runtime, parent, name, anchor, offset, size, "ui/text_field.svg");
  box.pressed_tint = box.normal_tint;
  auto& field = box.object().AddComponent<TextField>();
  engine::Text& shown =
      ui::Label(runtime, box.object(), name + "Text", {0.5f, 0.5f}, {}, {size.x - 24.0f, size.y},
                "", font_size, ui::kInk, engine::TextAlign::kLeft);
  shown.shrink_to_fit = true;
  field.shown = engine::HandleOf(shown);
  // The handle makes a click do nothing once the field is gone.
  box.AddClickHandler([handle = engine::HandleOf(field)] {
    if (handle) handle->Focus();
  });
  return field;
}

}  // namespace gatehold::content
