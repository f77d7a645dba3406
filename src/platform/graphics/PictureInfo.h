#pragma once

#include "platform/Vec2.h"

namespace engine {

// What is known of one picture file, without its rasters: what the many drawers of pictures
// keep, apart from the library that reads and rasterises them.
struct PictureInfo {
  bool readable = false;
  Vec2 natural_size{1.0f, 1.0f};
  float aspect = 1.0f;  // width over height
};

}  // namespace engine
