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

// Binds the sprite's picture and gives `use` the pixels it covers at `pixels_per_unit`, as the
// camera would draw it; nothing when the picture cannot be read, or it covers no pixels, or its
// size is broken.
template <typename Use>
void WithDrawnPixels(Sprite& sprite, PictureLibrary& pictures, float pixels_per_unit, Use use) {
  const PictureInfo& info = sprite.binding().Bind(pictures, sprite.picture);
  if (!info.readable) return;
  float height = sprite.height > 0.0f ? sprite.height : sprite.width / info.aspect;
  Vec2 scale = sprite.object().scale();
  Vec2 pixels{std::fabs(sprite.width * scale.x) * pixels_per_unit,
              std::fabs(height * scale.y) * pixels_per_unit};
  if (pixels.x >= 1.0f && pixels.y >= 1.0f && std::isfinite(pixels.x) && std::isfinite(pixels.y))
    use(pixels);
}

void Order(Sprite& sprite, PictureLibrary& pictures, float pixels_per_unit) {
  WithDrawnPixels(sprite, pictures, pixels_per_unit, [&](Vec2 pixels) {
    sprite.binding().Prefetch(pictures, pixels.x, pixels.y, sprite.max_raster_pixels);
  });
}

}  // namespace

void PicturePreparer::OrderFirstDraw(const std::vector<Sprite*>& drawn, PictureLibrary& pictures,
                                     const Camera* camera, Vec2 screen) {
  if (first_draw_ordered_ || !camera || !(camera->orthographic_size > 0.0f)) return;
  first_draw_ordered_ = true;
  float pixels_per_unit = PixelsPerUnit(*camera, screen);
  for (Sprite* sprite : drawn)
    if (sprite->active() && sprite->visible && !sprite->picture.empty() && sprite->color.a > 0.0f)
      Order(*sprite, pictures, pixels_per_unit);
}

void PicturePreparer::Prepare(Runtime& runtime, PictureLibrary& pictures, const Camera* camera,
                              Vec2 screen) {
  if (!camera || !(camera->orthographic_size > 0.0f)) return;
  if (first_draw_) {
    first_draw_ = false;
    return;
  }
  float pixels_per_unit = PixelsPerUnit(*camera, screen);
  if (pending_) {
    pending_ = false;
    sprites_.clear();
    next_ = 0;
    for (Sprite* sprite : runtime.FindObjectsOfType<Sprite>(/*include_inactive=*/true))
      if (!sprite->picture.empty()) sprites_.push_back(HandleOf(*sprite));
    // All ordered at once, so that workers make them side by side while the draws take them in
    // turn, each waiting only for what is not made yet.
    for (const Handle<Sprite>& sprite : sprites_) Order(*sprite.get(), pictures, pixels_per_unit);
  }
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  for (; next_ < sprites_.size(); ++next_) {
    if (std::chrono::duration<double, std::milli>(Clock::now() - start).count() >
        kMillisecondsPerDraw)
      return;
    Sprite* sprite = sprites_[next_].get();
    if (!sprite) continue;
    WithDrawnPixels(*sprite, pictures, pixels_per_unit, [&](Vec2 pixels) {
      sprite->binding().RasterFor(pictures, pixels.x, pixels.y, sprite->max_raster_pixels);
    });
  }
  sprites_.clear();
  next_ = 0;
}

}  // namespace engine
