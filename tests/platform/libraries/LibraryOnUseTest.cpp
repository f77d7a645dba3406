#include "platform/libraries/LibraryOnUse.h"

#include <SDL_error.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LibraryOnUse, FindsALibrarysFunctionAndSaysWhyWhenThereIsNone) {
  LibraryOnUse sdl("libSDL2-2.0.so.0");
  EXPECT_NE(sdl.Function("SDL_GetVersion"), nullptr);
  EXPECT_EQ(sdl.Function("SDL_NoSuchFunction"), nullptr);

  LibraryOnUse missing("libgatehold-no-such-library.so.0");
  SDL_ClearError();
  EXPECT_EQ(missing.Function("SDL_GetVersion"), nullptr);
  EXPECT_NE(std::string(SDL_GetError()).find("libgatehold-no-such-library.so.0"),
            std::string::npos);
}

// The program's own image and font functions reach the libraries they load on first use.
TEST(LibraryOnUse, ImageAndFontFunctionsForwardToTheirLibraries) {
  ASSERT_EQ(TTF_Init(), 0) << SDL_GetError();
  EXPECT_EQ(TTF_OpenFontRW(nullptr, 0, 12), nullptr);  // the library's own refusal
  TTF_Quit();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  EXPECT_NE(IMG_SavePNG_RW(surface, nullptr, 0), 0);  // no stream to write to
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine
