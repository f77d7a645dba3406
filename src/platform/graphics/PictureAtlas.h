#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/AtlasPage.h"
#include "platform/graphics/Coverage.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

// Packs pictures onto a few large textures, so that sprites of different pictures share one and
// a run of them draws in one call. Each picture gets a rim of its own edge pixels repeated, so
// smooth scaling reads at its edge what it would read at the edge of a texture of its own.
//
// A page is filled shelf by shelf and never repacked: the space of a picture that goes is not
// used again, and the page goes with its last picture.
class PictureAtlas {
 public:
  static constexpr int kPageSide = 2048;
  // Pictures with a longer side than this keep a texture of their own.
  static constexpr int kLargestPicture = 512;
  static constexpr int kRim = 1;

  explicit PictureAtlas(SDL_Renderer* renderer);
  // Releases every page: the renderer is about to go.
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // The surface's pixels on a page, with `coverage`; nullptr when the picture is too large for
  // a page or no page can be made (draw it from a texture of its own then).
  std::shared_ptr<Texture> Place(SDL_Surface& surface, const Coverage& coverage);

  // A new scene: its pictures go onto new pages, so that the last scene's pages go as soon as
  // their pictures do, rather than living on for a few pictures of the new one.
  void CloseOpenPages();

  // Pages that still hold a picture.
  int live_pages() const;

 private:
  struct Spot {
    std::shared_ptr<AtlasPage> page;
    PixelBox box;  // with its rim
  };
  Spot Find(int width, int height);
  static bool FitOnPage(AtlasPage& page, int width, int height, PixelBox& box);
  bool Upload(AtlasPage& page, SDL_Surface& surface, const PixelBox& box);

  SDL_Renderer* renderer_;
  int page_side_;
  std::vector<std::weak_ptr<AtlasPage>> pages_;
  std::vector<uint32_t> scratch_;  // one picture with its rim, on its way to a page
};

}  // namespace engine
