#pragma once

#include <string>
#include <utility>

#include "platform/graphics/PictureBinding.h"
#include "platform/ui/Widget.h"

namespace engine {

// A picture tinted by `color`, or a plain rectangle of `color` when it has no picture. With
// `preserve_aspect` the picture keeps its proportions, as large as fits, centred.
class Image : public Widget {
 public:
  std::string picture;  // resource path under assets/, e.g. "ui/panel.svg"
  Color color;
  bool preserve_aspect = false;

  Image() = default;
  explicit Image(std::string picture, Color color = {})
      : picture(std::move(picture)), color(color) {}

  void Draw(DrawContext& context) override;

 private:
  PictureBinding binding_;  // the picture found once, not by its name every frame
};

// The largest rectangle of width/height `aspect` inside `box`, centred in it.
PixelRect FitKeepingAspect(const PixelRect& box, float aspect);

}  // namespace engine
