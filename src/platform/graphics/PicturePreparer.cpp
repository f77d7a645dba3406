#include "platform/graphics/PicturePreparer.h"

#include <chrono>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/Sprite.h"

namespace engine {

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
  float pixels_per_unit = camera->PixelRectFor(screen).height / (2.0f * camera->orthographic_size);
  for (; next_ < sprites_.size(); ++next_) {
    if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >
        kMillisecondsPerDraw)
      return;
    Sprite* sprite = sprites_[next_].get();
    if (!sprite) continue;
    const PictureLibrary::Info& info = sprite->binding().Bind(pictures, sprite->picture);
    if (!info.readable) continue;
    float height = sprite->height > 0.0f ? sprite->height : sprite->width / info.aspect;
    Vec2 scale = sprite->object().scale();
    float width_pixels = std::fabs(sprite->width * scale.x) * pixels_per_unit;
    float height_pixels = std::fabs(height * scale.y) * pixels_per_unit;
    if (width_pixels >= 1.0f && height_pixels >= 1.0f && std::isfinite(width_pixels) &&
        std::isfinite(height_pixels))
      sprite->binding().RasterFor(pictures, width_pixels, height_pixels, sprite->max_raster_pixels);
  }
  sprites_.clear();
  next_ = 0;
}

}  // namespace engine
