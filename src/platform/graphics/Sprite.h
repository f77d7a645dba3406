#pragma once

#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Vec2.h"
#include "platform/graphics/PictureBinding.h"

namespace engine {

class Graphics;

// A picture drawn in the world at its object's position, rotation and scale. Sprites draw in
// order of sorting layer, then order, then the order they were made in; a camera draws those
// whose layer its culling mask sees.
class Sprite : public Component {
 public:
  std::string picture;     // path under assets/, e.g. "heroes/olaf_0.svg"
  float width = 1.0f;      // world units
  float height = 0.0f;     // world units; 0 follows the picture's own aspect
  Vec2 pivot{0.5f, 0.5f};  // fractions of the size from the lower left; (0.5, 0) stands on feet
  Color color;             // tint and alpha
  bool flip_x = false;
  bool flip_y = false;
  int sorting_layer = 0;
  int order = 0;
  int layer = 0;  // 0..31, matched against the cameras' culling masks
  bool visible = true;
  // For pictures that look the same stretched (plain fills, soft gradients): the raster's longer
  // side stays within this many pixels and is stretched when drawn, rather than a screen-sized
  // texture rasterised and uploaded. 0 rasterises at the drawn size, as usual.
  int max_raster_pixels = 0;

  Sprite() = default;
  explicit Sprite(std::string picture_path, float world_width = 1.0f)
      : picture(std::move(picture_path)), width(world_width) {}
  ~Sprite() override;

  void OnCreated() override;

  // The size in world units before the object's scale; the height from the picture's aspect
  // when it is 0. Without a Graphics system the aspect counts as 1.
  Vec2 size();

  unsigned long long sequence() const { return sequence_; }
  // What the drawing keeps of the picture (its aspect, the raster in use).
  PictureBinding& binding() { return binding_; }

 private:
  friend class Graphics;

  Graphics* graphics_ = nullptr;
  unsigned long long sequence_ = 0;
  size_t slot_ = 0;
  PictureBinding binding_;
};

}  // namespace engine
