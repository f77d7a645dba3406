#include "platform/graphics/PicturePreparer.h"

#include <chrono>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/Sprite.h"

namespace engine {

namespace {

float PixelsPerUnit(const Camera& camera, Vec2 screen) {
  return camera.PixelRectFor(screen).height / (2.0f * camera.orthographic_size);
}

// The pixels `sprite` covers at `pixels_per_unit`, as the camera would draw it; false when it
// covers none or its size is broken.
bool DrawnPixels(Sprite& sprite, const PictureInfo& info, float pixels_per_unit, Vec2& pixels) {
  float height = sprite.height > 0.0f ? sprite.height : sprite.width / info.aspect;
  Vec2 scale = sprite.object().scale();
  pixels = {std::fabs(sprite.width * scale.x) * pixels_per_unit,
            std::fabs(height * scale.y) * pixels_per_unit};
  return pixels.x >= 1.0f && pixels.y >= 1.0f && std::isfinite(pixels.x) && std::isfinite(pixels.y);
}

}  // namespace

void PicturePreparer::OrderFirstDraw(const std::vector<Sprite*>& drawn, PictureLibrary& pictures,
                                     const Camera* camera, Vec2 screen) {
  if (first_draw_ordered_ || !camera || !(camera->orthographic_size > 0.0f)) return;
  first_draw_ordered_ = true;
  float pixels_per_unit = PixelsPerUnit(*camera, screen);
  for (Sprite* sprite : drawn) {
    if (!sprite->active() || !sprite->visible || sprite->picture.empty() || sprite->color.a <= 0.0f)
      continue;
    const PictureInfo& info = sprite->binding().Bind(pictures, sprite->picture);
    Vec2 pixels;
    if (info.readable && DrawnPixels(*sprite, info, pixels_per_unit, pixels))
      sprite->binding().Prefetch(pictures, pixels.x, pixels.y, sprite->max_raster_pixels);
  }
}

void PicturePreparer::Prepare(Runtime& runtime, PictureLibrary& pictures, const Camera* camera,
                              Vec2 screen) {
  if (!camera || !(camera->orthographic_size > 0.0f)) return;
  if (first_draw_) {
    first_draw_ = false;
    return;
  }
  if (pending_) {
    pending_ = false;
    sprites_.clear();
    next_ = 0;
    for (Sprite* sprite : runtime.FindObjectsOfType<Sprite>(/*include_inactive=*/true))
      if (!sprite->picture.empty()) sprites_.push_back(HandleOf(*sprite));
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  float pixels_per_unit = PixelsPerUnit(*camera, screen);
  for (; next_ < sprites_.size(); ++next_) {
    if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >
        kMillisecondsPerDraw)
      return;
    Sprite* sprite = sprites_[next_].get();
    if (!sprite) continue;
    const PictureLibrary::Info& info = sprite->binding().Bind(pictures, sprite->picture);
    Vec2 pixels;
    if (info.readable && DrawnPixels(*sprite, info, pixels_per_unit, pixels))
      sprite->binding().RasterFor(pictures, pixels.x, pixels.y, sprite->max_raster_pixels);
  }
  sprites_.clear();
  next_ = 0;
}

}  // namespace engine
