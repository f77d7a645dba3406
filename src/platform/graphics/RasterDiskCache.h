#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Large rasters kept on disk between runs, so that a start does not rasterise the big pictures
// (backgrounds, panels) again: one file per document, size and pixel format, named by a hash of
// them and of the rasteriser's version, holding the raw pixels behind a short header. A file
// that does not read back exactly as written is ignored (and written again); nothing read from
// the folder is trusted further than its header's checks.
class RasterDiskCache {
 public:
  // Below this many pixels rasterising is quicker than the file.
  static constexpr int kMinPixels = 512 * 256;

  explicit RasterDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  static bool Worth(int width, int height) {
    return static_cast<int64_t>(width) * height >= kMinPixels;
  }

  // The raster stored for `document` at `bucket`, or nullptr; the caller frees it.
  SDL_Surface* Load(const std::string& document, int bucket) const;
  // Stores a 32-bit raster; failures are logged once and otherwise ignored.
  void Store(const std::string& document, int bucket, SDL_Surface& surface);

 private:
  std::filesystem::path FileFor(const std::string& document, int bucket) const;

  std::filesystem::path folder_;
  bool store_failed_logged_ = false;
};

}  // namespace engine
