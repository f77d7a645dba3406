/*
 * Draws a tinted picture or rectangle, fitting the picture to its proportions when asked.
 */
#include "platform/ui/Image.h"

namespace engine {

PixelRect FitKeepingAspect(const PixelRect& box, float aspect) {
  // Written as a negation so that a NaN aspect also returns the whole box.
  if (!(aspect > 0.0f) || box.width <= 0.0f || box.height <= 0.0f) return box;
  float width = box.width;
  float height = width / aspect;
  // Width first, then height if too tall: aspect 1 in a 200x100 box gives 200x200, cut to 100x100
  // and moved 50 right.
  if (height > box.height) {
    height = box.height;
    width = height * aspect;
  }
  return {box.x + (box.width - width) * 0.5f, box.y + (box.height - height) * 0.5f, width, height};
}

void Image::Draw(DrawContext& context) {
  Color shown = Faded(color);
  if (shown.a <= 0.0f) return;
  if (picture.empty()) {
    context.FillRect(screen_rect(), shown);
    return;
  }
  PixelRect where = screen_rect();
  if (preserve_aspect)
    where = FitKeepingAspect(where, context.BoundPictureAspect(binding_, picture));
  context.DrawBoundPicture(binding_, picture, where, shown);
}

}  // namespace engine
