#include "platform/graphics/TurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/graphics/Coverage.h"
#include "platform/graphics/OffscreenCopy.h"

namespace engine {

namespace {

// How far the smooth turn spreads a picture's edge, in pixels.
constexpr double kSmoothing = 2.0;

// Where a point of the source (its pixels, top left origin) lands in the copy: mirrored within
// the source's box, then turned clockwise on the screen about the pivot, as the copy is drawn.
struct Turn {
  double cosine = 1.0;
  double sine = 0.0;
  int flips = 0;
  int width = 0;  // the source's
  int height = 0;
  int pivot_x = 0;
  int pivot_y = 0;
  int left = 0;  // the copy's corner from the source's
  int top = 0;

  std::pair<double, double> Apply(double x, double y) const {
    if (flips & SDL_FLIP_HORIZONTAL) x = width - x;
    if (flips & SDL_FLIP_VERTICAL) y = height - y;
    double dx = x - pivot_x;
    double dy = y - pivot_y;
    return {pivot_x + dx * cosine - dy * sine - left, pivot_y + dx * sine + dy * cosine - top};
  }
};

// The upright box around a box of the source once turned, grown by `margin`, within the copy.
PixelBox Around(const PixelBox& box, const Turn& turn, double margin, int width, int height) {
  if (box.empty()) return {};
  double min_x = 0.0, max_x = 0.0, min_y = 0.0, max_y = 0.0;
  for (int corner = 0; corner < 4; ++corner) {
    auto [x, y] = turn.Apply(corner & 1 ? box.right() : box.x, corner & 2 ? box.bottom() : box.y);
    min_x = corner == 0 ? x : std::min(min_x, x);
    max_x = corner == 0 ? x : std::max(max_x, x);
    min_y = corner == 0 ? y : std::min(min_y, y);
    max_y = corner == 0 ? y : std::max(max_y, y);
  }
  int left = std::max(0, static_cast<int>(std::floor(min_x - margin)));
  int top = std::max(0, static_cast<int>(std::floor(min_y - margin)));
  int right = std::min(width, static_cast<int>(std::ceil(max_x + margin)));
  int bottom = std::min(height, static_cast<int>(std::ceil(max_y + margin)));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The largest upright rectangle inside a `width` x `height` one turned by `radians`, both centred
// on the same point.
std::pair<double, double> UprightInside(double width, double height, double radians) {
  double sine = std::fabs(std::sin(radians));
  double cosine = std::fabs(std::cos(radians));
  bool wide = width >= height;
  double longer = wide ? width : height;
  double shorter = wide ? height : width;
  if (shorter <= 0.0) return {0.0, 0.0};
  if (shorter <= 2.0 * sine * cosine * longer || std::fabs(sine - cosine) < 1e-10) {
    // Two corners touch the longer sides.
    double half = 0.5 * shorter;
    return wide ? std::pair{half / sine, half / cosine} : std::pair{half / cosine, half / sine};
  }
  double cosine_2a = cosine * cosine - sine * sine;
  return {(width * cosine - height * sine) / cosine_2a,
          (height * cosine - width * sine) / cosine_2a};
}

// The solid box of the copy: the source's solid box mirrored, or, turned, the upright box inside
// it kept clear of the smoothed edge.
PixelBox SolidInside(const PixelBox& core, const Turn& turn, int degrees, int width, int height) {
  if (core.empty()) return {};
  if (degrees == 0) return Around(core, turn, 0.0, width, height);
  auto [centre_x, centre_y] = turn.Apply(core.x + core.width * 0.5, core.y + core.height * 0.5);
  auto [inside_width, inside_height] =
      UprightInside(core.width, core.height, degrees * 3.14159265358979323846 / 180.0);
  int left = static_cast<int>(std::ceil(centre_x - inside_width * 0.5 + kSmoothing));
  int top = static_cast<int>(std::ceil(centre_y - inside_height * 0.5 + kSmoothing));
  int right = static_cast<int>(std::floor(centre_x + inside_width * 0.5 - kSmoothing));
  int bottom = static_cast<int>(std::floor(centre_y + inside_height * 0.5 - kSmoothing));
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

const Texture::Turned* TurnedCopies::Get(Texture& source, int degrees, int flips, int pivot_x,
                                         int pivot_y) {
  ++draws_;
  std::vector<Texture::Turned>& kept = source.turned();
  Texture::Turned* oldest = nullptr;
  for (Texture::Turned& turned : kept) {
    if (turned.degrees == degrees && turned.flips == flips && turned.pivot_x == pivot_x &&
        turned.pivot_y == pivot_y) {
      turned.used = draws_;
      return turned.copy ? &turned : nullptr;
    }
    if (!oldest || turned.used < oldest->used) oldest = &turned;
  }
  // A place whose copy went, or once all are taken the least recently used one, is made again
  // in place: its texture (and its pixels' memory, when the size is the same) serve the new copy.
  bool gone = oldest && oldest->degrees == Texture::kNoTurn;
  Texture::Turned* turned = gone || kept.size() >= kKept ? oldest : nullptr;
  if (!turned) {
    if (kept.capacity() < kKept) kept.reserve(kKept);
    turned = &kept.emplace_back();
  }
  turned->degrees = degrees;
  turned->flips = flips;
  turned->pivot_x = pivot_x;
  turned->pivot_y = pivot_y;
  turned->used = draws_;
  Make(source, *turned);
  return turned->copy ? turned : nullptr;
}

void TurnedCopies::Make(Texture& source, Texture::Turned& turned) {
  const int degrees = turned.degrees;
  const int flips = turned.flips;
  const int pivot_x = turned.pivot_x;
  const int pivot_y = turned.pivot_y;
  // The turned rectangle's bounds about the pivot, with a pixel to spare for the smoothing.
  double radians = degrees * 3.14159265358979323846 / 180.0;
  double c = std::cos(radians);
  double s = std::sin(radians);
  double min_x = 0.0, max_x = 0.0, min_y = 0.0, max_y = 0.0;
  bool first = true;
  for (int corner = 0; corner < 4; ++corner) {
    double x = (corner & 1 ? source.width() : 0) - pivot_x;
    double y = (corner & 2 ? source.height() : 0) - pivot_y;
    double turned_x = x * c - y * s;
    double turned_y = x * s + y * c;
    min_x = first ? turned_x : std::min(min_x, turned_x);
    max_x = first ? turned_x : std::max(max_x, turned_x);
    min_y = first ? turned_y : std::min(min_y, turned_y);
    max_y = first ? turned_y : std::max(max_y, turned_y);
    first = false;
  }
  int left = static_cast<int>(std::floor(min_x)) - 1 + pivot_x;
  int top = static_cast<int>(std::floor(min_y)) - 1 + pivot_y;
  int width = static_cast<int>(std::ceil(max_x)) + 1 + pivot_x - left;
  int height = static_cast<int>(std::ceil(max_y)) + 1 + pivot_y - top;
  turned.left = left;
  turned.top = top;

  SDL_Texture* copy = nullptr;
  {
    OffscreenCopy offscreen(renderer_, source.get(), width, height, turned.copy);
    SDL_Rect where{-left, -top, source.width(), source.height()};
    SDL_Point center{pivot_x, pivot_y};
    if (offscreen.made())
      SDL_RenderCopyEx(renderer_, source.get(), nullptr, &where, degrees, &center,
                       static_cast<SDL_RendererFlip>(flips));
    copy = offscreen.Take();
  }
  // The place's old texture, unless the copy went into it, is no longer wanted.
  if (turned.copy && turned.copy != copy) SDL_DestroyTexture(turned.copy);
  turned.copy = copy;
  if (!copy) return;
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  // What the source covers, turned with it: a turned picture leaves empty corners, drawn no
  // more, and keeps a solid middle, copied without blending.
  Turn turn{c, s, flips, source.width(), source.height(), pivot_x, pivot_y, left, top};
  double margin = degrees == 0 ? 0.0 : kSmoothing;
  turned.visible = Around(source.visible(), turn, margin, width, height);
  turned.opaque_core = SolidInside(source.opaque_core(), turn, degrees, width, height);
}

}  // namespace engine
