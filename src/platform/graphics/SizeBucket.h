#pragma once

namespace engine {

// Sizes at which pictures and fonts are rasterised. Rounding the size a thing is drawn at up to
// the next rung keeps a slowly growing sprite from rasterising again every frame, while wasting
// at most an eighth of the size above 128 pixels.
namespace size_bucket {

inline constexpr int kMinPicturePixels = 16;
inline constexpr int kMaxPicturePixels = 4096;

// Multiples of 16 up to 128, then steps of an eighth of the power of two below the size.
int ForPicture(float pixels);

// For drawing at the raster's own size: exact up to 256 pixels, then steps of a 128th of the
// power of two below the size, so a raster is at most a pixel or 0.8% larger than asked for.
int ForExactPicture(float pixels);

// The font size to rasterise at for text `pixels` high: a ladder of sizes, drawn scaled down.
int ForFont(float pixels);

}  // namespace size_bucket
}  // namespace engine
