#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/graphics/RasterDiskCache.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterDiskCache;

const std::string kDocument = "<svg width='4' height='2'/>";

SDL_Surface* Gradient(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
          0xff000000u | static_cast<Uint32>(x * 7 + y * 131);
  return surface;
}

fs::path OnlyFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) return entry.path();
  return {};
}

TEST(RasterDiskCache, GivesBackWhatItKeptForTheSameDocumentAndSize) {
  gatehold::testing::TempFolder folder;
  RasterDiskCache cache(folder.path() / "pictures");
  EXPECT_EQ(cache.Load(kDocument, 64), nullptr) << "nothing kept yet";
  SDL_Surface* kept = Gradient(64, 32);
  cache.Store(kDocument, 64, *kept);

  SDL_Surface* back = cache.Load(kDocument, 64);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 32);
  EXPECT_EQ(back->format->format, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 32; ++y)
    EXPECT_EQ(0, std::memcmp(static_cast<char*>(back->pixels) + y * back->pitch,
                             static_cast<char*>(kept->pixels) + y * kept->pitch, 64 * 4));
  SDL_FreeSurface(back);
  EXPECT_EQ(cache.Load(kDocument, 65), nullptr) << "another size";
  EXPECT_EQ(cache.Load(kDocument + " ", 64), nullptr) << "another document";
  SDL_FreeSurface(kept);
}

// A damaged file is turned away, and the next store replaces it.
TEST(RasterDiskCache, TurnsAwayFilesThatDoNotReadBackAsWritten) {
  const std::pair<const char*, std::function<void(std::string&)>> damages[] = {
      {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
      {"too long", [](std::string& bytes) { bytes += 'x'; }},
      {"other magic", [](std::string& bytes) { bytes[0] = 'X'; }},
      {"huge width", [](std::string& bytes) { bytes[5] = '\x7f'; }},
      {"empty", [](std::string& bytes) { bytes.clear(); }},
  };
  for (const auto& [what, damage] : damages) {
    gatehold::testing::TempFolder folder;
    RasterDiskCache cache(folder.path());
    SDL_Surface* kept = Gradient(16, 8);
    cache.Store(kDocument, 16, *kept);
    fs::path file = OnlyFile(folder.path());
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(cache.Load(kDocument, 16), nullptr) << what;
    cache.Store(kDocument, 16, *kept);
    SDL_Surface* back = cache.Load(kDocument, 16);
    EXPECT_NE(back, nullptr) << what;
    SDL_FreeSurface(back);
    SDL_FreeSurface(kept);
  }
}

}  // namespace
