#pragma once

#include <memory>
#include <string>

#include "platform/graphics/PictureInfo.h"

namespace engine {

class PictureLibrary;
class Texture;

// One drawer's hold on a picture: what it knows of the path it last drew and the raster it
// drew with. While the path and the size bucket stay the same, drawing costs no lookup and no
// allocation; holding the raster keeps it in use, so the cache does not release it. The path it
// keeps is the library's own, so binding one costs no string either.
//
// It also keeps the picture it drew before that one: a sprite that goes back and forth between
// two pictures (a walk and an attack) finds the other again at no cost, and its raster is not
// released and made again while the sprite is away from it.
class PictureBinding {
 public:
  // Follows `path` (looking it up again only when it is neither of the last two); returns what
  // is known of it.
  const PictureInfo& Bind(PictureLibrary& library, const std::string& path);
  // For a drawer that draws at any shape (a sprite), where pictures are drawn at their rasters'
  // sizes: the holders of its stretched copies, made now (as the drawer is made) rather than in
  // the draw that first needs one.
  void HoldStretchedCopies(PictureLibrary& library);
  // The raster for drawing at this many pixels, its longer side at most `max_pixels` when that is
  // above 0; nullptr when the picture cannot be read.
  Texture* RasterFor(PictureLibrary& library, float pixel_width, float pixel_height,
                     int max_pixels = 0);
  // Has the raster that RasterFor would make for these pixels made ahead (see
  // PictureLibrary::Prefetch); nothing when it would keep the one it holds.
  void Prefetch(PictureLibrary& library, float pixel_width, float pixel_height, int max_pixels = 0);

  // The raster of the size bucket for drawing at this many pixels, drawn stretched to them (as
  // the interface draws its pictures); nullptr when the picture cannot be read.
  Texture* BucketRaster(PictureLibrary& library, float pixel_width, float pixel_height);

  const PictureInfo& info() const { return current_.info; }

 private:
  struct Held {
    const std::string* path = nullptr;  // the library's own copy; none until bound
    unsigned generation = 0;            // the library's when bound
    PictureInfo info;
    int bucket = 0;
    bool provisional = false;  // raster is the coarse one of the first frame
    std::shared_ptr<Texture> raster;
    std::shared_ptr<Texture> stretched;  // the raster at a shape not its own (software only)
  };

  // Holds the raster of `bucket`, asking the library only when there is something new to get.
  void Follow(PictureLibrary& library, int bucket);
  // Whether Follow(bucket) would ask the library.
  bool WouldAsk(const PictureLibrary& library, int bucket) const;
  // The held raster (or stretched copy) that a picture drawn at its raster's size keeps for
  // these pixels; nullptr when there is none to keep.
  Texture* KeptFor(const PictureLibrary& library, float pixel_width, float pixel_height) const;
  int BucketFor(const PictureLibrary& library, float pixel_width, float pixel_height,
                int max_pixels) const;
  static bool Holds(const Held& held, const PictureLibrary& library, const std::string& path);

  Held current_;
  Held previous_;
};

}  // namespace engine
