#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {
class Canvas;
class Input;
class RectTransform;
}  // namespace engine

namespace gatehold::content {

// Lays the battle's HUD out for the screen's shape, in reference pixels of its canvas: the
// castle's health and the diamonds on their band at the upper left, the buttons at the upper
// right (the game speed's under the pause button when the top row cannot hold both), and the
// stamina bar between them where it fits, else on a row of its own under the band (a portrait
// screen), and the boss's banner at the top centre under all of them. It follows the window when
// it is resized.
class HudLayout : public engine::Component {
 public:
  // The band at the upper left and the buttons' cluster at the upper right, from the edges.
  static constexpr float kBandRight = 450.0f;
  static constexpr float kButtonsWidth = 200.0f;
  static constexpr float kBandBottom = 86.0f;  // from the top
  static constexpr float kMargin = 20.0f;
  static constexpr engine::Vec2 kBarSize{400.0f, 40.0f};
  static constexpr float kNarrowestBar = 240.0f;
  static constexpr float kSpeedButtonSize = 84.0f;
  static constexpr engine::Vec2 kBossBannerSize{440.0f, 64.0f};
  // The least canvas this layout keeps whole and apart (the band and the buttons' column side
  // by side, the HUD's rows over some of the field), so a larger interface size can use more
  // of a phone than the menus' boards can.
  static constexpr engine::Vec2 kSmallestCanvas{560.0f, 420.0f};

  // Where the stamina bar goes on a canvas this many reference pixels wide: its upper left
  // corner from the canvas's upper left (y downwards negative) and its width.
  struct BarPlace {
    engine::Vec2 offset;
    float width = 0.0f;
  };
  static BarPlace PlaceBar(float canvas_width);
  // Where the game speed's button goes: its offset from the canvas's upper right corner.
  static engine::Vec2 PlaceSpeedButton(float canvas_width);
  // Where the boss's banner goes: its top centre's offset from the canvas's top centre.
  static engine::Vec2 PlaceBossBanner(float canvas_width);

  void OnCreated() override { Apply(); }
  void OnFrame() override { Apply(); }

 private:
  void Apply();

  // Found once: it runs every frame and mostly finds nothing changed.
  const engine::Input* input_ = nullptr;  // systems live as long as the runtime
  engine::Handle<engine::Canvas> canvas_;
  engine::Handle<engine::RectTransform> bar_;
  engine::Handle<engine::RectTransform> speed_;
  engine::Handle<engine::RectTransform> banner_;
  engine::Vec2 laid_out_for_;
  float laid_out_scale_ = 0.0f;
};

}  // namespace gatehold::content
