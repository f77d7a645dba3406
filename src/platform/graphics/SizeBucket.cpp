/*
 * Rounds a requested pixel size up to one of a limited set of raster sizes, so that nearby sizes
 * share a raster.
 */
#include "platform/graphics/SizeBucket.h"

#include <array>
#include <cmath>

namespace engine::size_bucket {

int ForPicture(float pixels) {
  if (!(pixels > kMinPicturePixels)) return kMinPicturePixels;  // NaN too
  if (pixels >= kMaxPicturePixels) return kMaxPicturePixels;
  int needed = static_cast<int>(std::ceil(pixels));
  int power = 1;
  while (power * 2 <= needed) power *= 2;
  // For 300 the power is 256 and the step 32, giving 320; for 100 the step stays at 16, giving
  // 112.
  int step = power / 8 > kMinPicturePixels ? power / 8 : kMinPicturePixels;
  return (needed + step - 1) / step * step;
}

int ForExactPicture(float pixels) {
  if (!(pixels > 4.0f)) return 4;  // NaN too
  if (pixels >= kMaxPicturePixels) return kMaxPicturePixels;
  // The small allowance keeps float noise from costing a pixel: 200.004 gives 200, not 201.
  int needed = static_cast<int>(std::ceil(pixels - 0.01f));
  int power = 1;
  while (power * 2 <= needed) power *= 2;
  int step = power / 128 > 1 ? power / 128 : 1;
  return (needed + step - 1) / step * step;
}

int ForFont(float pixels) {
  static constexpr std::array kLadder = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36, 40,
                                         48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 256};
  for (int size : kLadder)
    if (pixels <= static_cast<float>(size)) return size;
  // Above 256 the largest rung is used, so such text is scaled up.
  return kLadder.back();
}

}  // namespace engine::size_bucket
