// SDL2_image and SDL2_ttf, with the picture and font libraries they bring (a dozen or so), are
// loaded when a picture is first rasterised or saved, or a text first set, so that a run that
// does neither (headless, most tests) does not load them at its start. These are the functions
// the program calls, each forwarding to the library's own. The browser's build links both in.
#ifndef __EMSCRIPTEN__

#include <SDL_image.h>
#include <SDL_rwops.h>
#include <SDL_ttf.h>

#include "platform/libraries/LibraryOnUse.h"

namespace {

const engine::LibraryOnUse& ImageLibrary() {
  static const engine::LibraryOnUse library(GATEHOLD_IMAGE_LIBRARY);
  return library;
}

const engine::LibraryOnUse& FontLibrary() {
  static const engine::LibraryOnUse library(GATEHOLD_FONT_LIBRARY);
  return library;
}

// The library's function of the same name as the one being defined, looked up once.
#define GATEHOLD_LOADED(library, name) \
  static auto* const loaded = reinterpret_cast<decltype(&name)>(library().Function(#name))

// A stream the call would have closed is closed when the call cannot be made.
void CloseIfOwned(SDL_RWops* stream, int close) {
  if (stream && close) SDL_RWclose(stream);
}

}  // namespace

extern "C" {

SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  GATEHOLD_LOADED(ImageLibrary, IMG_LoadSizedSVG_RW);
  return loaded ? loaded(src, width, height) : nullptr;
}

int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
  GATEHOLD_LOADED(ImageLibrary, IMG_SavePNG_RW);
  if (loaded) return loaded(surface, dst, freedst);
  CloseIfOwned(dst, freedst);
  return -1;
}

int TTF_Init() {
  GATEHOLD_LOADED(FontLibrary, TTF_Init);
  return loaded ? loaded() : -1;
}

void TTF_Quit() {
  GATEHOLD_LOADED(FontLibrary, TTF_Quit);
  if (loaded) loaded();
}

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
  GATEHOLD_LOADED(FontLibrary, TTF_OpenFontRW);
  if (loaded) return loaded(src, freesrc, ptsize);
  CloseIfOwned(src, freesrc);
  return nullptr;
}

void TTF_CloseFont(TTF_Font* font) {
  GATEHOLD_LOADED(FontLibrary, TTF_CloseFont);
  if (loaded) loaded(font);
}

int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
  GATEHOLD_LOADED(FontLibrary, TTF_GlyphIsProvided32);
  return loaded ? loaded(font, ch) : 0;
}

int TTF_FontHeight(const TTF_Font* font) {
  GATEHOLD_LOADED(FontLibrary, TTF_FontHeight);
  return loaded ? loaded(font) : 0;
}

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color colour) {
  GATEHOLD_LOADED(FontLibrary, TTF_RenderUTF8_Blended);
  return loaded ? loaded(font, text, colour) : nullptr;
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color colour,
                                            Uint32 wrap_length) {
  GATEHOLD_LOADED(FontLibrary, TTF_RenderUTF8_Blended_Wrapped);
  return loaded ? loaded(font, text, colour, wrap_length) : nullptr;
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
