#include "platform/graphics/RasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace engine {

namespace {

constexpr std::array<char, 4> kMagic = {'G', 'H', 'R', '1'};
constexpr int kMaxSide = 8192;

struct Header {
  std::array<char, 4> magic = kMagic;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t format = 0;
};

// A name of its own for each file being written: two writers of the same raster (two runtimes,
// two threads, two programs sharing the cache) would otherwise write into one file at once, and
// the first to finish would rename half of the other's picture into place.
std::filesystem::path PartialFor(const std::filesystem::path& path) {
  static std::atomic<unsigned long long> written{0};
  std::filesystem::path partial = path;
  partial += "." + std::to_string(getpid()) + "-" +
             std::to_string(written.fetch_add(1, std::memory_order_relaxed)) + ".partial";
  return partial;
}

uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::filesystem::path RasterDiskCache::FileFor(const std::string& document, int bucket) const {
  uint64_t hash = 14695981039346656037ull;
  hash = Fnv1a(hash, document.data(), document.size());
  // Another rasteriser may draw the same document differently.
  const int versions[] = {bucket, SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION,
                          SDL_IMAGE_PATCHLEVEL, static_cast<int>(sizeof(Header))};
  hash = Fnv1a(hash, versions, sizeof versions);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hash));
  return folder_ / name;
}

SDL_Surface* RasterDiskCache::Load(const std::string& document, int bucket) const {
  std::ifstream file(FileFor(document, bucket), std::ios::binary);
  if (!file) return nullptr;
  Header header;
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic)
    return nullptr;
  if (header.width == 0 || header.height == 0 || header.width > kMaxSide ||
      header.height > kMaxSide || SDL_BYTESPERPIXEL(header.format) != 4 ||
      SDL_ISPIXELFORMAT_INDEXED(header.format))
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(header.width), static_cast<int>(header.height), 32, header.format);
  if (!surface) return nullptr;
  bool complete = true;
  auto row_bytes = static_cast<std::streamsize>(header.width) * 4;
  if (surface->pitch == row_bytes) {
    // Rows without padding: the whole picture in one read, a tenth of the time row by row.
    complete =
        static_cast<bool>(file.read(static_cast<char*>(surface->pixels), row_bytes * surface->h));
  } else {
    for (int y = 0; y < surface->h && complete; ++y) {
      char* row = static_cast<char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
      complete = static_cast<bool>(file.read(row, row_bytes));
    }
  }
  // Exactly the pixels and nothing after them.
  if (!complete || file.peek() != std::ifstream::traits_type::eof()) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

void RasterDiskCache::Store(const std::string& document, int bucket, SDL_Surface& surface) {
  if (surface.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&surface)) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::filesystem::path path = FileFor(document, bucket);
  std::filesystem::path partial = PartialFor(path);
  bool written = false;
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    Header header{kMagic, static_cast<uint32_t>(surface.w), static_cast<uint32_t>(surface.h),
                  surface.format->format};
    written = static_cast<bool>(file.write(reinterpret_cast<const char*>(&header), sizeof header));
    auto row_bytes = static_cast<std::streamsize>(surface.w) * 4;
    for (int y = 0; y < surface.h && written; ++y) {
      const char* row =
          static_cast<const char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
      written = static_cast<bool>(file.write(row, row_bytes));
    }
    file.close();
    written = written && !file.fail();
  }
  // Whole or not at all: a reader never sees a file being written.
  if (written) std::filesystem::rename(partial, path, error);
  if (!written || error) {
    std::filesystem::remove(partial, error);
    if (!store_failed_logged_)
      log::Warning("Pictures: cannot keep rasters in {}; they are made afresh each start",
                   folder_.string());
    store_failed_logged_ = true;
  }
}

}  // namespace engine
