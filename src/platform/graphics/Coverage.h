#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

// A rectangle of a picture's own pixels, top left origin.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int64_t area() const { return empty() ? 0 : int64_t{width} * height; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
};

// What a picture's pixels cover: whether all of them fully; the smallest box holding every pixel
// that is not fully transparent (empty when none is); and the largest box of fully covered
// pixels (empty when there is none, or it was not looked for).
struct Coverage {
  bool opaque = false;
  PixelBox visible;
  PixelBox opaque_core;
};

// Whether to find the boxes, or only whether the picture is opaque (quicker: it stops at the
// first pixel that is not, and gives the whole picture as visible).
enum class CoverageScan { kBoxes, kOpacityOnly };

// Of 32-bit pixels, `pitch` bytes from one row to the next, whose alpha is `alpha_mask`
// (0: no alpha, so all opaque).
Coverage ScanCoverage(const void* pixels, int width, int height, int pitch, uint32_t alpha_mask,
                      CoverageScan scan = CoverageScan::kBoxes);
// Of a surface; one not of 32-bit pixels counts as covering its whole box, not opaque.
Coverage ScanCoverage(SDL_Surface& surface, CoverageScan scan = CoverageScan::kBoxes);

}  // namespace engine
