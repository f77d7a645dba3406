/*
 * Measures how much of a picture its pixels cover, from the alpha bits of each 32-bit pixel. The
 * surface overload locks the surface and hands its pixels to the raw one. There the box scan walks
 * the rows once from top to bottom: each row widens the visible box and feeds a histogram search
 * for the largest fully covered rectangle. The opacity scan skips both boxes and can stop early.
 */
#include "platform/graphics/Coverage.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

const uint32_t* Row(const void* pixels, int pitch, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                           static_cast<ptrdiff_t>(y) * pitch);
}

bool Opaque(const void* pixels, int width, int height, int pitch, uint32_t alpha_mask) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = Row(pixels, pitch, y);
    for (int x = 0; x < width; ++x)
      if ((row[x] & alpha_mask) != alpha_mask) return false;
  }
  return true;
}

// The largest rectangle of fully covered pixels, row by row: each column's run of covered
// pixels ending at the row is a histogram, and a stack of rising runs finds its largest
// rectangle in one pass.
class OpaqueRectangle {
 public:
  explicit OpaqueRectangle(int width) : runs_(static_cast<size_t>(width), 0) {
    rising_.reserve(runs_.size() + 1);
  }

  void AddRow(const uint32_t* row, uint32_t alpha_mask, int y) {
    auto width = static_cast<int>(runs_.size());
    for (int x = 0; x < width; ++x)
      runs_[static_cast<size_t>(x)] =
          (row[x] & alpha_mask) == alpha_mask ? runs_[static_cast<size_t>(x)] + 1 : 0;
    rising_.clear();
    // The extra step at x == width has a run of 0, which pops each remaining column, so rectangles
    // reaching the right edge are measured too. With runs 2, 1, 2 on row 1 it pops column 2 for an
    // area of 2, then column 1 with left 0 for a box 3 wide and 1 high, which wins.
    for (int x = 0; x <= width; ++x) {
      int run = x < width ? runs_[static_cast<size_t>(x)] : 0;
      // Equal runs are popped too: the last of them then reaches left over the others and measures
      // their full width.
      while (!rising_.empty() && runs_[static_cast<size_t>(rising_.back())] >= run) {
        int height = runs_[static_cast<size_t>(rising_.back())];
        rising_.pop_back();
        int left = rising_.empty() ? 0 : rising_.back() + 1;
        PixelBox box{left, y - height + 1, x - left, height};
        if (box.area() > best_.area()) best_ = box;
      }
      rising_.push_back(x);
    }
  }

  const PixelBox& best() const { return best_; }

 private:
  std::vector<int> runs_;
  std::vector<int> rising_;  // columns whose runs rise from left to right
  PixelBox best_;
};

}  // namespace

Coverage ScanCoverage(const void* pixels, int width, int height, int pitch, uint32_t alpha_mask,
                      CoverageScan scan) {
  if (width <= 0 || height <= 0) return {};
  const PixelBox whole{0, 0, width, height};
  if (alpha_mask == 0) return {.opaque = true, .visible = whole, .opaque_core = whole};
  if (scan == CoverageScan::kOpacityOnly) {
    bool opaque = Opaque(pixels, width, height, pitch, alpha_mask);
    return {.opaque = opaque, .visible = whole, .opaque_core = opaque ? whole : PixelBox{}};
  }
  bool opaque = true;
  int left = width;
  int right = -1;
  int top = -1;
  int bottom = -1;
  OpaqueRectangle core(width);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = Row(pixels, pitch, y);
    int first = -1;
    int last = -1;
    for (int x = 0; x < width; ++x) {
      uint32_t alpha = row[x] & alpha_mask;
      if (alpha != alpha_mask) opaque = false;
      if (alpha == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    core.AddRow(row, alpha_mask, y);
    if (first < 0) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  // No pixel had any alpha, so left and right still hold their start values and must not be made
  // into a box.
  if (top < 0) return {};
  return {.opaque = opaque,
          .visible = {left, top, right - left + 1, bottom - top + 1},
          .opaque_core = core.best()};
}

Coverage ScanCoverage(SDL_Surface& surface, CoverageScan scan) {
  const SDL_PixelFormat& format = *surface.format;
  const PixelBox whole{0, 0, surface.w, surface.h};
  // The size test comes first, so a surface is locked only when it will be read; a failed lock
  // returns here and needs no unlock.
  if (format.BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0)
    return {.opaque = false, .visible = whole, .opaque_core = {}};
  Coverage coverage =
      ScanCoverage(surface.pixels, surface.w, surface.h, surface.pitch, format.Amask, scan);
  SDL_UnlockSurface(&surface);
  return coverage;
}

}  // namespace engine
