/*
 * Tests a disk cache of rasterised pictures, keyed by the document's text and a requested size.
 * Surfaces with a known pattern are stored, loaded back and compared byte by byte, with the files
 * damaged in between or written by two threads at once. A miss and an unreadable file look the
 * same to the caller: Load returns null. Surfaces that come back from Load are the caller's to
 * free.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/graphics/RasterDiskCache.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterDiskCache;

const std::string kDocument = "<svg width='4' height='2'/>";

SDL_Surface* Gradient(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // The pitch is in bytes, hence the division by 4 to step in pixels. Each value depends on both x
  // and y, so shifted rows show up: x = 2, y = 1 gives 14 + 131 = 145. Even at 1024 x 1024 the
  // largest sum is 141174, which stays clear of the alpha byte.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
          0xff000000u | static_cast<Uint32>(x * 7 + y * 131);
  return surface;
}

fs::path OnlyFile(const fs::path& folder) {
  // Returns the first entry it meets, so the folder must hold just one file; an empty folder gives
  // an empty path.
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
  // Compared row by row because the two surfaces may have different pitches; only the 64 * 4 bytes
  // of pixels in a row count.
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
    // A fresh folder for each kind of damage, so that OnlyFile finds this round's file.
    gatehold::testing::TempFolder folder;
    RasterDiskCache cache(folder.path());
    SDL_Surface* kept = Gradient(16, 8);
    cache.Store(kDocument, 16, *kept);
    fs::path file = OnlyFile(folder.path());
    std::string bytes;
    {
      // The scope closes the file before it is written again.
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(cache.Load(kDocument, 16), nullptr) << what;
    cache.Store(kDocument, 16, *kept);
    SDL_Surface* back = cache.Load(kDocument, 16);
    EXPECT_NE(back, nullptr) << what;
    // SDL ignores a null surface, so this is fine even when the check above has failed.
    SDL_FreeSurface(back);
    SDL_FreeSurface(kept);
  }
}

// Two writers of one raster at once (two runtimes, or two programs sharing the cache) never
// leave a picture that reads back wrong, nor a half-written file behind.
TEST(RasterDiskCache, TwoWritersOfOneRasterAtOnceLeaveItWhole) {
  gatehold::testing::TempFolder folder;
  SDL_Surface* kept = Gradient(1024, 1024);
  auto same_as_kept = [&](SDL_Surface* back) {
    // Sizes are compared first, so that memcmp does not read past the end of a smaller picture.
    bool same = back->w == kept->w && back->h == kept->h;
    for (int y = 0; same && y < kept->h; ++y)
      same = std::memcmp(static_cast<char*>(back->pixels) + y * back->pitch,
                         static_cast<char*>(kept->pixels) + y * kept->pitch, kept->w * 4) == 0;
    return same;
  };
  // One counter for each writer, so the threads share no count and need no lock; the sum is read
  // after both have ended.
  int wrong[2] = {0, 0};
  auto write = [&](int writer) {
    // Each thread has its own cache object, so the two meet only in the folder on disk.
    RasterDiskCache cache(folder.path() / "pictures");
    for (int round = 0; round < 40; ++round) {
      // The size is just part of the key here: a 1024 x 1024 picture is kept under 512 and has to
      // come back as it was.
      cache.Store(kDocument, 512, *kept);
      // A miss during the race is allowed; only a picture that comes back different counts as
      // wrong.
      if (SDL_Surface* back = cache.Load(kDocument, 512)) {
        if (!same_as_kept(back)) ++wrong[writer];
        SDL_FreeSurface(back);
      }
    }
  };
  {
    // Both threads join at the closing brace, so the checks below see the finished folder.
    std::jthread first(write, 0);
    std::jthread second(write, 1);
  }
  EXPECT_EQ(wrong[0] + wrong[1], 0);
  SDL_Surface* back = RasterDiskCache(folder.path() / "pictures").Load(kDocument, 512);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(same_as_kept(back));
  SDL_FreeSurface(back);
  // After 80 stores under one key, the folder must hold a single file.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(folder.path() / "pictures"), fs::directory_iterator()),
      1)
      << "no half-written file left";
  SDL_FreeSurface(kept);
}

}  // namespace
