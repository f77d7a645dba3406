#pragma once

#include <string>

#include "platform/Runtime.h"
#include "platform/Vec2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// Small builders for the interface of the scenes: sizes are pixels of the 1280 x 720 canvas.
namespace gatehold::content::ui {

engine::SceneObject& ScreenCanvas(engine::Runtime& runtime, std::string name, int sort_order = 0);

// The boxes every screen is laid out in: a landscape one, and its upright form for screens taller
// than wide. A fitted canvas shows the whole box at any aspect (the extra room goes to the sides
// or above and below), so nothing laid out inside it is ever cut.
inline constexpr engine::Vec2 kLandscapeBox{1280.0f, 720.0f};
inline constexpr engine::Vec2 kUprightBox{720.0f, 1280.0f};
engine::SceneObject& FittedCanvas(engine::Runtime& runtime, std::string name, int sort_order = 0);

// An object under `parent` anchored at `anchor` (0..1 of the parent), offset and sized in
// reference pixels.
engine::SceneObject& Place(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);

engine::Text& Label(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                    engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, std::string text,
                    float font_size, engine::Color color = {},
                    engine::TextAlign align = engine::TextAlign::kCenter);

engine::Image& Picture(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                       engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                       std::string picture);

engine::Button& ButtonWith(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                           std::string picture, std::string label = {});

// A bar in the stamina bar's trough: a Slider of 0..`max_value`, full, whose fill of `fill`
// colour lies `inset` reference pixels inside the trough.
engine::Slider& Bar(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                    engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, engine::Color fill,
                    float inset, float max_value = 1.0f);

inline constexpr engine::Color kInk{0.165f, 0.118f, 0.09f, 1.0f};
inline constexpr engine::Color kParchment{0.953f, 0.886f, 0.722f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace gatehold::content::ui
