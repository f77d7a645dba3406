#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/AtlasPage.h"
#include "platform/graphics/Coverage.h"

struct SDL_Texture;

namespace engine {

// Owns one texture of the window's renderer. The graphics system releases every texture it made
// before the renderer goes, so one still held elsewhere (in the resource cache, say) is then
// empty rather than dangling.
//
// A picture may instead lie in a region of an atlas page that it shares with others (see
// PictureAtlas); get() is then the page's texture, and region() where the picture lies on it.
//
// It also keeps the copies of itself that the software drawing path turns and mirrors once
// rather than every frame (see TurnedCopies); they go with it.
class Texture {
 public:
  // A copy turned by whole `degrees` (clockwise on the screen) about a pivot and mirrored.
  // Plain data, so that a picture keeps its copies without a heap block for each.
  struct Turned {
    int degrees = 0;
    int flips = 0;
    int pivot_x = 0;  // the pivot in the source's pixels, top left origin
    int pivot_y = 0;
    int left = 0;  // where the copy's corner lies from the source's, in pixels
    int top = 0;
    SDL_Texture* copy = nullptr;  // owned by the texture it is a copy of; null when none
    PixelBox visible;             // of the copy's pixels, as Texture's own
    PixelBox opaque_core;
    unsigned long long used = 0;  // the draw that last used it
  };

  Texture(SDL_Texture* texture, int width, int height)
      : texture_(texture),
        width_(width),
        height_(height),
        region_{0, 0, width, height},
        visible_{0, 0, width, height} {}
  Texture(std::shared_ptr<AtlasPage> page, const PixelBox& region)
      : page_(std::move(page)),
        width_(region.width),
        height_(region.height),
        region_(region),
        visible_{0, 0, region.width, region.height} {}
  ~Texture() { Release(); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* get() const { return page_ ? page_->get() : texture_; }
  // The picture's own size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // Where the picture lies in get(): the whole of it, unless on an atlas page.
  const PixelBox& region() const { return region_; }
  // The size of get() in pixels, the page's for a picture on one.
  int texture_width() const { return page_ ? page_->side() : width_; }
  int texture_height() const { return page_ ? page_->side() : height_; }
  bool on_atlas_page() const { return page_ != nullptr; }
  // Every pixel fully covered: drawn untinted, it needs no blending.
  bool opaque() const { return opaque_; }
  void set_opaque(bool opaque) { opaque_ = opaque; }
  // The part with anything in it (the whole, unless told otherwise): what the software path
  // copies and a batch sends, since a fully transparent pixel costs as much to fill as any.
  const PixelBox& visible() const { return visible_; }
  // The largest box of fully covered pixels (none, unless told): copied there without blending.
  const PixelBox& opaque_core() const { return opaque_core_; }
  void set_coverage(const Coverage& coverage) {
    opaque_ = coverage.opaque;
    visible_ = coverage.visible;
    opaque_core_ = coverage.opaque_core;
  }

  std::vector<Turned>& turned() { return turned_; }

  // Takes `texture` (`width` x `height`, covering its whole box) in place of its own, which
  // goes: whoever holds this one draws the new pixels, and nothing is allocated. The turned
  // copies were of the old pixels: they go too, but their places stay for the new ones, marked
  // kNoTurn.
  void Replace(SDL_Texture* texture, int width, int height);
  // The degrees of a turned copy's place whose copy went (no turn asked for has them).
  static constexpr int kNoTurn = -1;

  void Release();

 private:
  SDL_Texture* texture_ = nullptr;
  std::shared_ptr<AtlasPage> page_;
  int width_ = 0;
  int height_ = 0;
  PixelBox region_;
  bool opaque_ = false;
  PixelBox visible_;
  PixelBox opaque_core_;
  std::vector<Turned> turned_;
};

}  // namespace engine
