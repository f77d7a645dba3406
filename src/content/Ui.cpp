/*
 * Builds interface objects by creating a scene object, adding its components and returning a
 * reference for the caller to adjust further. Label, Picture, ButtonWith and Bar all start from
 * Place, so they share one rule for anchor, offset and size. The canvases are the roots these
 * widgets are placed under.
 */
#include "content/Ui.h"

namespace gatehold::content::ui {

engine::SceneObject& ScreenCanvas(engine::Runtime& runtime, std::string name, int sort_order) {
  engine::SceneObject& object = runtime.CreateObject(std::move(name));
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.sort_order = sort_order;
  return object;
}

engine::SceneObject& FittedCanvas(engine::Runtime& runtime, std::string name, int sort_order) {
  engine::SceneObject& object = ScreenCanvas(runtime, std::move(name), sort_order);
  // ScreenCanvas has just added this component, so the lookup finds it.
  auto& canvas = *object.GetComponent<engine::Canvas>();
  canvas.reference_resolution = kLandscapeBox;
  canvas.portrait_reference = kUprightBox;
  canvas.scaling = engine::CanvasScaling::kFitInside;
  return object;
}

engine::SceneObject& Place(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
  engine::SceneObject& object = runtime.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>(anchor, size, offset);
  // With the pivot on the anchor, the offset is measured between matching points of widget and
  // parent: anchor {1, 1} with offset {-20, -20} leaves the top right corner 20 pixels in from
  // both edges, whatever the size.
  rect.set_pivot(anchor);
  return object;
}

engine::Text& Label(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                    engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, std::string text,
                    float font_size, engine::Color color, engine::TextAlign align) {
  engine::SceneObject& object = Place(runtime, parent, std::move(name), anchor, offset, size);
  auto& label = object.AddComponent<engine::Text>(std::move(text), font_size, color);
  label.alignment = align;
  return label;
}

engine::Image& Picture(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                       engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                       std::string picture) {
  engine::SceneObject& object = Place(runtime, parent, std::move(name), anchor, offset, size);
  auto& image = object.AddComponent<engine::Image>(std::move(picture));
  image.preserve_aspect = true;
  // A picture is decoration: as a raycast target it could take taps meant for a button beneath it.
  image.raycast_target = false;
  return image;
}

engine::Button& ButtonWith(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                           engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                           std::string picture, std::string label) {
  engine::SceneObject& object = Place(runtime, parent, std::move(name), anchor, offset, size);
  return object.AddComponent<engine::Button>(std::move(picture), std::move(label));
}

engine::Slider& Bar(engine::Runtime& runtime, engine::SceneObject& parent, std::string name,
                    engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size, engine::Color fill,
                    float inset, float max_value) {
  engine::SceneObject& bar = Place(runtime, parent, std::move(name), anchor, offset, size);
  bar.AddComponent<engine::Image>("ui/stamina_bar_back.svg").raycast_target = false;
  auto& slider = bar.AddComponent<engine::Slider>();
  // Only the name kFillName and the place under the bar tie this object to the slider here, so
  // both must stay as they are.
  engine::SceneObject& filled = runtime.CreateObject(engine::Slider::kFillName, &bar);
  // Stretched to the trough rather than sized, the fill follows the bar's size, less the inset.
  filled.AddComponent<engine::RectTransform>().Stretch(inset);
  filled.AddComponent<engine::Image>("ui/stamina_bar_fill.svg", fill).raycast_target = false;
  // The maximum goes first, so that the full value already lies within the slider's range when it
  // is set.
  slider.set_max_value(max_value);
  slider.set_value(max_value);
  return slider;
}

}  // namespace gatehold::content::ui
