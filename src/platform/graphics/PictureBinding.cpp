#include "platform/graphics/PictureBinding.h"

#include <algorithm>

#include "platform/graphics/PictureLibrary.h"

namespace engine {

const PictureInfo& PictureBinding::Bind(PictureLibrary& library, const std::string& path) {
  if (bound_ && path == path_) return info_;
  path_ = path;
  bound_ = true;
  info_ = library.Look(path_);
  bucket_ = 0;
  provisional_ = false;
  raster_.reset();
  stretched_.reset();
  return info_;
}

Texture* PictureBinding::RasterFor(PictureLibrary& library, float pixel_width, float pixel_height,
                                   int max_pixels) {
  if (!info_.readable) return nullptr;
  // Drawn at its raster's size, a sprite keeps its raster while it is near enough that size, so
  // one that grows or shrinks is rasterised again only every few percent.
  bool exact = library.exact_sizes();
  if (exact && stretched_ && PictureLibrary::NearRasterSize(*stretched_, pixel_width, pixel_height))
    return stretched_.get();
  if (exact && raster_ && raster_->get() &&
      PictureLibrary::NearRasterSize(*raster_, pixel_width, pixel_height))
    return raster_.get();
  int bucket = library.BucketFor(info_.aspect, pixel_width, pixel_height);
  if (max_pixels > 0) bucket = std::min(bucket, max_pixels);
  Follow(library, bucket);
  if (!raster_ || !raster_->get()) return nullptr;
  // Drawn squashed or stretched out of the picture's own shape: a copy of that shape, made once.
  if (exact && !PictureLibrary::NearRasterSize(*raster_, pixel_width, pixel_height)) {
    stretched_ = library.Stretched(*raster_, pixel_width, pixel_height);
    if (stretched_) return stretched_.get();
  }
  return raster_.get();
}

void PictureBinding::Follow(PictureLibrary& library, int bucket) {
  // A raster that failed is tried again only at another size, so a failure logs once; the coarse
  // raster of the first frame gives way to the raster itself once that frame is shown.
  if (bucket != bucket_ || (provisional_ && !library.quick_start())) {
    raster_ = library.Raster(path_, bucket, &provisional_);
    bucket_ = bucket;
  }
}

Texture* PictureBinding::BucketRaster(PictureLibrary& library, float pixel_width,
                                      float pixel_height) {
  if (!info_.readable) return nullptr;
  Follow(library, library.BucketFor(info_.aspect, pixel_width, pixel_height));
  return raster_ && raster_->get() ? raster_.get() : nullptr;
}

}  // namespace engine
