/*
 * Packs small pictures into shared textures with a shelf packer. Place asks Find for a spot big
 * enough for the picture and its rim, has Upload write the pixels there, and wraps the spot in a
 * Texture that refers to the page. The atlas holds its pages by weak pointers only, so a page
 * lives as long as something outside shares it, and each walk over the pages must lock them or
 * test for expiry first.
 */
#include "platform/graphics/PictureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/graphics/Texture.h"

namespace engine {

namespace {

// Shelves a little taller than a picture still take it: the pictures of a scene come in many
// heights, and a shelf per height would leave most of a page empty.
constexpr float kShelfSlack = 1.3f;

}  // namespace

// The page side shrinks to the renderer's texture limit; when the renderer reports no limit, it
// stays kPageSide.
PictureAtlas::PictureAtlas(SDL_Renderer* renderer) : renderer_(renderer), page_side_(kPageSide) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
      info.max_texture_height > 0)
    page_side_ = std::min({page_side_, info.max_texture_width, info.max_texture_height});
}

PictureAtlas::~PictureAtlas() {
  for (const auto& held : pages_)
    if (auto page = held.lock()) page->Release();
}

int PictureAtlas::live_pages() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                        [](const auto& page) { return !page.expired(); }));
}

std::shared_ptr<Texture> PictureAtlas::Place(SDL_Surface& surface, const Coverage& coverage) {
  int width = surface.w;
  int height = surface.h;
  if (width < 1 || height < 1 || std::max(width, height) > kLargestPicture) return nullptr;
  Spot spot = Find(width + 2 * kRim, height + 2 * kRim);
  if (!spot.page || !Upload(*spot.page, surface, spot.box)) return nullptr;
  // The Texture's box leaves out the rim: a 100x50 picture takes a 102x52 spot, and at a spot of
  // (0, 0) its own pixels start at (1, 1).
  auto placed = std::make_shared<Texture>(
      spot.page, PixelBox{spot.box.x + kRim, spot.box.y + kRim, width, height});
  placed->set_coverage(coverage);
  return placed;
}

bool PictureAtlas::FitOnPage(AtlasPage& page, int width, int height, PixelBox& box) {
  // The lowest shelf that takes it without wasting much of its height.
  AtlasPage::Shelf* best = nullptr;
  for (AtlasPage::Shelf& shelf : page.shelves_) {
    // For a height of 52 the limit is 52 * 1.3 + 2 = 69.6, so shelves 52 to 69 high qualify; the
    // added 2 gives very low pictures some choice too.
    if (shelf.height < height || shelf.height > height * kShelfSlack + 2.0f) continue;
    if (page.side_ - shelf.used_width < width) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    // Both checks come before the page is changed, so a refusal leaves its shelves as they were.
    if (page.side_ - page.next_shelf_y_ < height || width > page.side_) return false;
    page.shelves_.push_back({page.next_shelf_y_, height, 0});
    page.next_shelf_y_ += height;
    best = &page.shelves_.back();
  }
  box = {best->used_width, best->y, width, height};
  best->used_width += width;
  return true;
}

void PictureAtlas::CloseOpenPages() {
  // Closed pages stay in the list: Find passes them over, but the destructor must still release
  // them.
  for (const auto& held : pages_)
    if (auto page = held.lock()) page->open_ = false;
}

PictureAtlas::Spot PictureAtlas::Find(int width, int height) {
  std::erase_if(pages_, [](const auto& page) { return page.expired(); });
  PixelBox box;
  for (const auto& held : pages_) {
    auto page = held.lock();
    if (page && page->open_ && page->get() && FitOnPage(*page, width, height, box))
      return {page, box};
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, page_side_, page_side_);
  if (!texture) {
    log::Error(
        "Pictures: cannot make a {0}x{0} atlas page ({1}); pictures get textures of their "
        "own",
        page_side_, SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto page = std::make_shared<AtlasPage>(texture, page_side_);
  pages_.push_back(page);
  // Even an empty page can refuse: a picture of 512 needs 514 with its rim, and page_side_ may be
  // smaller on a limited renderer.
  if (!FitOnPage(*page, width, height, box)) return {};
  return {page, box};
}

bool PictureAtlas::Upload(AtlasPage& page, SDL_Surface& surface, const PixelBox& box) {
  SDL_Surface* pixels = &surface;
  SDL_Surface* converted = nullptr;
  // The copy below moves whole 32-bit pixels in the page's format, so other formats are converted
  // first.
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) return false;
    pixels = converted;
  }
  if (SDL_MUSTLOCK(pixels)) SDL_LockSurface(pixels);
  const int width = pixels->w;
  const int height = pixels->h;
  const auto stride = static_cast<size_t>(box.width);
  scratch_.assign(stride * static_cast<size_t>(box.height), 0);
  for (int row = 0; row < box.height; ++row) {
    // Clamping repeats the edge rows: for a height of 50, rows 0 and 1 both read source row 0, and
    // rows 50 and 51 both read row 49.
    int from = std::clamp(row - kRim, 0, height - 1);
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    const auto* source = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(from) * pixels->pitch);
    uint32_t* target = scratch_.data() + static_cast<size_t>(row) * stride;
    for (int rim = 0; rim < kRim; ++rim) {
      target[rim] = source[0];
      target[kRim + width + rim] = source[width - 1];
    }
    std::memcpy(target + kRim, source, static_cast<size_t>(width) * sizeof(uint32_t));
  }
  // scratch_ now holds all that is needed, so the converted surface can go before the upload.
  if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
  if (converted) SDL_FreeSurface(converted);
  SDL_Rect where{box.x, box.y, box.width, box.height};
  if (SDL_UpdateTexture(page.get(), &where, scratch_.data(),
                        static_cast<int>(stride * sizeof(uint32_t))) != 0) {
    log::Error("Pictures: cannot fill an atlas page ({})", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
