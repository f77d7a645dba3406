#include "platform/graphics/PictureBinding.h"

namespace engine {

const PictureLibrary::Info& PictureBinding::Bind(PictureLibrary& library, const std::string& path) {
  if (bound_ && path == path_) return info_;
  path_ = path;
  bound_ = true;
  info_ = library.Look(path_);
  bucket_ = 0;
  raster_.reset();
  return info_;
}

Texture* PictureBinding::RasterFor(PictureLibrary& library, float pixel_width, float pixel_height) {
  if (!info_.readable) return nullptr;
  // Drawn at its raster's size, a sprite keeps its raster while it is near enough that size, so
  // one that grows or shrinks is rasterised again only every few percent.
  if (library.exact_sizes() && raster_ && raster_->get() &&
      PictureLibrary::NearRasterSize(*raster_, pixel_width, pixel_height))
    return raster_.get();
  int bucket = library.BucketFor(info_.aspect, pixel_width, pixel_height);
  // A raster that failed is tried again only at another size, so a failure logs once.
  if (bucket != bucket_) {
    raster_ = library.Raster(path_, bucket);
    bucket_ = bucket;
  }
  return raster_ && raster_->get() ? raster_.get() : nullptr;
}

}  // namespace engine
