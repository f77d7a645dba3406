#include "platform/graphics/PictureBinding.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/Texture.h"

namespace engine {

bool PictureBinding::Holds(const Held& held, const PictureLibrary& library,
                           const std::string& path) {
  return held.path && held.generation == library.generation() && *held.path == path;
}

void PictureBinding::HoldStretchedCopies(PictureLibrary& library) {
  if (!library.exact_sizes()) return;
  for (Held* held : {&current_, &previous_})
    if (!held->stretched) held->stretched = library.CopyHolder();
}

const PictureInfo& PictureBinding::Bind(PictureLibrary& library, const std::string& path) {
  if (Holds(current_, library, path)) return current_.info;
  std::swap(current_, previous_);
  if (Holds(current_, library, path)) return current_.info;
  current_.path = &library.Intern(path);
  current_.generation = library.generation();
  current_.info = library.Look(*current_.path);
  current_.bucket = 0;
  current_.provisional = false;
  current_.raster.reset();
  // The stretched copy was of another picture; its holder stays for this one's.
  if (current_.stretched) current_.stretched->Release();
  return current_.info;
}

Texture* PictureBinding::RasterFor(PictureLibrary& library, float pixel_width, float pixel_height,
                                   int max_pixels) {
  Held& held = current_;
  if (!held.info.readable) return nullptr;
  bool exact = library.exact_sizes();
  if (Texture* kept = KeptFor(library, pixel_width, pixel_height)) return kept;
  Follow(library, BucketFor(library, pixel_width, pixel_height, max_pixels));
  if (!held.raster || !held.raster->get()) return nullptr;
  // Drawn squashed or stretched out of the picture's own shape: a copy of that shape, made once;
  // the copy this alone holds is made again in place.
  if (exact && !PictureLibrary::NearRasterSize(*held.raster, pixel_width, pixel_height)) {
    std::shared_ptr<Texture> reused = held.stretched.use_count() == 1 ? held.stretched : nullptr;
    if (auto made = library.Stretched(*held.raster, pixel_width, pixel_height, std::move(reused))) {
      held.stretched = std::move(made);
      return held.stretched.get();
    }
  }
  return held.raster.get();
}

void PictureBinding::Prefetch(PictureLibrary& library, float pixel_width, float pixel_height,
                              int max_pixels) {
  if (!current_.info.readable || KeptFor(library, pixel_width, pixel_height)) return;
  int bucket = BucketFor(library, pixel_width, pixel_height, max_pixels);
  if (WouldAsk(library, bucket)) library.Prefetch(*current_.path, bucket);
}

Texture* PictureBinding::KeptFor(const PictureLibrary& library, float pixel_width,
                                 float pixel_height) const {
  // Drawn at its raster's size, a sprite keeps its raster while it is near enough that size, so
  // one that grows or shrinks is rasterised again only every few percent.
  if (!library.exact_sizes()) return nullptr;
  for (Texture* kept : {current_.stretched.get(), current_.raster.get()})
    if (kept && kept->get() && PictureLibrary::NearRasterSize(*kept, pixel_width, pixel_height))
      return kept;
  return nullptr;
}

int PictureBinding::BucketFor(const PictureLibrary& library, float pixel_width, float pixel_height,
                              int max_pixels) const {
  int bucket = library.BucketFor(current_.info.aspect, pixel_width, pixel_height);
  return max_pixels > 0 ? std::min(bucket, max_pixels) : bucket;
}

bool PictureBinding::WouldAsk(const PictureLibrary& library, int bucket) const {
  // A raster that failed is tried again only at another size, so a failure logs once; the coarse
  // raster of the first frame gives way to the raster itself once that frame is shown.
  return bucket != current_.bucket || (current_.provisional && !library.quick_start());
}

void PictureBinding::Follow(PictureLibrary& library, int bucket) {
  Held& held = current_;
  if (WouldAsk(library, bucket)) {
    held.raster = library.Raster(*held.path, bucket, &held.provisional);
    held.bucket = bucket;
  }
}

Texture* PictureBinding::BucketRaster(PictureLibrary& library, float pixel_width,
                                      float pixel_height) {
  Held& held = current_;
  if (!held.info.readable) return nullptr;
  Follow(library, library.BucketFor(held.info.aspect, pixel_width, pixel_height));
  return held.raster && held.raster->get() ? held.raster.get() : nullptr;
}

}  // namespace engine
