#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/PictureBinding.h"
#include "platform/ui/Widget.h"

namespace engine {

// A button: its picture (or a plain rectangle) tinted by its state, and a caption centred on
// it. A press is a touch that begins on it and ends on it; that runs the click handlers. While
// not interactable it shows the disabled tint and ignores touches (it still keeps them from
// whatever lies below it).
class Button : public Widget {
 public:
  std::string picture;
  std::string label;
  float font_size = 32.0f;
  Color label_color{0.1f, 0.1f, 0.1f, 1.0f};
  bool interactable = true;
  Color normal_tint{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressed_tint{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_tint{0.78f, 0.78f, 0.78f, 0.5f};

  Button() = default;
  Button(std::string picture, std::string label)
      : picture(std::move(picture)), label(std::move(label)) {}

  // Handlers run in the order added, each once per click.
  void AddClickHandler(std::function<void()> handler);
  void ClearClickHandlers() { handlers_.clear(); }
  // Runs the click handlers now, as a press would (only while active and interactable).
  void Click();

  // A touch that began on the button is held on it.
  bool pressed() const { return pressed_; }
  void set_pressed(bool pressed) { pressed_ = pressed; }

  void Draw(DrawContext& context) override;
  void OnDeactivated() override {
    pressed_ = false;
    Widget::OnDeactivated();
  }

 private:
  std::vector<std::function<void()>> handlers_;
  bool pressed_ = false;
  PictureBinding binding_;  // the picture found once, not by its name every frame
};

}  // namespace engine
