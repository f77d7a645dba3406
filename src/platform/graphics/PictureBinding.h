#pragma once

#include <memory>
#include <string>

#include "platform/graphics/PictureInfo.h"

namespace engine {

class PictureLibrary;
class Texture;

// One drawer's hold on a picture: what it knows of the path it last drew and the raster it
// drew with. While the path and the size bucket stay the same, drawing costs no lookup and no
// allocation; holding the raster keeps it in use, so the cache does not release it.
class PictureBinding {
 public:
  // Follows `path` (looking it up again only when it changed); returns what is known of it.
  const PictureInfo& Bind(PictureLibrary& library, const std::string& path);
  // The raster for drawing at this many pixels, its longer side at most `max_pixels` when that is
  // above 0; nullptr when the picture cannot be read.
  Texture* RasterFor(PictureLibrary& library, float pixel_width, float pixel_height,
                     int max_pixels = 0);

  // The raster of the size bucket for drawing at this many pixels, drawn stretched to them (as
  // the interface draws its pictures); nullptr when the picture cannot be read.
  Texture* BucketRaster(PictureLibrary& library, float pixel_width, float pixel_height);

  const PictureInfo& info() const { return info_; }

 private:
  // Holds the raster of `bucket`, asking the library only when there is something new to get.
  void Follow(PictureLibrary& library, int bucket);

  std::string path_;
  bool bound_ = false;
  PictureInfo info_;
  int bucket_ = 0;
  bool provisional_ = false;  // raster_ is the coarse one of the first frame
  std::shared_ptr<Texture> raster_;
  std::shared_ptr<Texture> stretched_;  // the raster at a shape not its own (software only)
};

}  // namespace engine
