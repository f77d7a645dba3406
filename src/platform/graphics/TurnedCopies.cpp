#include "platform/graphics/TurnedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/graphics/Coverage.h"
#include "platform/graphics/OffscreenCopy.h"

namespace engine {

const Texture::Turned* TurnedCopies::Get(Texture& source, int degrees, int flips, int pivot_x,
                                         int pivot_y) {
  ++draws_;
  std::vector<Texture::Turned>& kept = source.turned();
  for (Texture::Turned& turned : kept) {
    if (turned.degrees == degrees && turned.flips == flips && turned.pivot_x == pivot_x &&
        turned.pivot_y == pivot_y) {
      turned.used = draws_;
      return turned.copy ? &turned : nullptr;
    }
  }
  if (kept.size() >= kKept) {
    auto oldest = std::min_element(
        kept.begin(), kept.end(),
        [](const Texture::Turned& a, const Texture::Turned& b) { return a.used < b.used; });
    kept.erase(oldest);
  }
  Texture::Turned turned;
  turned.degrees = degrees;
  turned.flips = flips;
  turned.pivot_x = pivot_x;
  turned.pivot_y = pivot_y;
  turned.copy = Make(source, degrees, flips, pivot_x, pivot_y, turned.left, turned.top);
  turned.used = draws_;
  kept.push_back(std::move(turned));
  return kept.back().copy ? &kept.back() : nullptr;
}

std::unique_ptr<Texture> TurnedCopies::Make(Texture& source, int degrees, int flips, int pivot_x,
                                            int pivot_y, int& left, int& top) {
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
  left = static_cast<int>(std::floor(min_x)) - 1 + pivot_x;
  top = static_cast<int>(std::floor(min_y)) - 1 + pivot_y;
  int width = static_cast<int>(std::ceil(max_x)) + 1 + pivot_x - left;
  int height = static_cast<int>(std::ceil(max_y)) + 1 + pivot_y - top;

  SDL_Texture* copy = nullptr;
  Coverage coverage{.opaque = false, .visible = {0, 0, width, height}, .opaque_core = {}};
  {
    OffscreenCopy offscreen(renderer_, source.get(), width, height);
    SDL_Rect where{-left, -top, source.width(), source.height()};
    SDL_Point center{pivot_x, pivot_y};
    if (offscreen.made()) {
      SDL_RenderCopyEx(renderer_, source.get(), nullptr, &where, degrees, &center,
                       static_cast<SDL_RendererFlip>(flips));
      // A turned picture leaves empty corners: only what the turn covered is drawn later, and
      // its solid middle without blending.
      std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                               width * 4) == 0)
        coverage = ScanCoverage(pixels.data(), width, height, width * 4, 0xff000000u);
    }
    copy = offscreen.Take();
  }
  if (!copy) return nullptr;
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  auto made = std::make_unique<Texture>(copy, width, height);
  made->set_coverage(coverage);
  return made;
}

}  // namespace engine
