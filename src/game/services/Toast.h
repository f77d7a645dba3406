#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace gatehold {

// A short line at the foot of the screen that tells the player how a request to the account went
// (saved, loaded, signed in, score posted). It shows for a moment and fades, on real time, so it
// fades in menus, in a paused battle and at any game speed alike. A new line replaces the one
// showing.
class Toast : public engine::Component {
 public:
  static constexpr float kShownSeconds = 2.2f;
  static constexpr float kFadeSeconds = 0.6f;

  engine::Handle<engine::SceneObject> panel;  // setting: shown while a line is up, else hidden
  engine::Handle<engine::Image> backing;      // setting, optional: the plate behind the line
  engine::Handle<engine::Text> line;          // setting: the line

  void OnFrame() override;

  void Show(std::string text);
  bool showing() const { return left_ > 0.0f; }
  const std::string& text() const { return text_; }

 private:
  void SetAlpha(float alpha);

  std::string text_;
  float left_ = 0.0f;
};

// Shows `text` on the toast behind `toast`, when there is one, and writes it to the log.
void ToastOn(const engine::Handle<Toast>& toast, std::string text);

}  // namespace gatehold
