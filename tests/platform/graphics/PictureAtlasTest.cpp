/*
 * Tests how small pictures are packed onto shared texture pages, and how long those pages live.
 * Pictures are copied from SDL surfaces into the atlas, which hands back a shared Texture naming a
 * region of a page. A page lives as long as a picture on it is held, but no longer than the atlas.
 * The renderer must be made before the atlas and outlast it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/graphics/PictureAtlas.h"
#include "platform/graphics/Texture.h"

namespace {

using engine::PictureAtlas;
using engine::PixelBox;
using engine::Texture;

// A software renderer on a small surface: the atlas's pages are ordinary textures.
struct Renderer {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ~Renderer() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
};

std::shared_ptr<Texture> Place(PictureAtlas& atlas, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
  auto placed = atlas.Place(
      *surface,
      {.opaque = true, .visible = {0, 0, width, height}, .opaque_core = {0, 0, width, height}});
  // Freed right after placing, so the texture handed back cannot depend on this surface. For a
  // picture over the size limit that result is null.
  SDL_FreeSurface(surface);
  return placed;
}

// The picture's box with its rim on the page.
PixelBox WithRim(const Texture& picture) {
  const PixelBox& region = picture.region();
  int rim = PictureAtlas::kRim;
  // The rim lies outside the region on all four sides, so the corner moves by one rim and each
  // dimension grows by two.
  return {region.x - rim, region.y - rim, region.width + 2 * rim, region.height + 2 * rim};
}

bool Overlap(const PixelBox& a, const PixelBox& b) {
  // Strict comparisons let boxes touch: one that ends at x = 10 and one that starts there do not
  // overlap.
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(PictureAtlas, PacksPicturesApartWithTheirRimsOnThePage) {
  Renderer screen;
  ASSERT_NE(screen.renderer, nullptr);
  PictureAtlas atlas(screen.renderer);
  // A fixed seed gives the same sizes in each run, so a failing index can be found again.
  engine::Random random(3);
  std::vector<std::shared_ptr<Texture>> placed;
  // Enough of a scene's sizes to fill more than one page.
  for (int i = 0; i < 400; ++i) {
    int width = random.Range(1, PictureAtlas::kLargestPicture / 3);
    int height = random.Range(1, PictureAtlas::kLargestPicture / 3);
    auto picture = Place(atlas, width, height);
    ASSERT_NE(picture, nullptr) << i;
    EXPECT_EQ(picture->width(), width);
    EXPECT_EQ(picture->height(), height);
    EXPECT_TRUE(picture->on_atlas_page());
    EXPECT_TRUE(picture->opaque());
    placed.push_back(picture);
  }
  EXPECT_GT(atlas.live_pages(), 1);
  for (size_t i = 0; i < placed.size(); ++i) {
    PixelBox box = WithRim(*placed[i]);
    EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= placed[i]->texture_width() &&
                box.bottom() <= placed[i]->texture_height())
        << i;
    for (size_t j = 0; j < i; ++j) {
      // Pictures on different pages may have the same coordinates, so only pairs that share a
      // texture are compared.
      if (placed[j]->get() != placed[i]->get()) continue;
      EXPECT_FALSE(Overlap(box, WithRim(*placed[j]))) << i << " over " << j;
    }
  }
}

TEST(PictureAtlas, LargePicturesKeepTexturesOfTheirOwnAndPagesGoWithTheirPictures) {
  Renderer screen;
  ASSERT_NE(screen.renderer, nullptr);
  PictureAtlas atlas(screen.renderer);
  // One side a single pixel over the limit is enough to be refused, and a refusal must not open a
  // page.
  EXPECT_EQ(Place(atlas, PictureAtlas::kLargestPicture + 1, 8), nullptr);
  EXPECT_EQ(Place(atlas, 8, PictureAtlas::kLargestPicture + 1), nullptr);
  EXPECT_EQ(atlas.live_pages(), 0);

  auto first = Place(atlas, 40, 30);
  auto second = Place(atlas, 40, 30);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->get(), second->get()) << "one page for both";
  EXPECT_EQ(atlas.live_pages(), 1);
  // A new scene's pictures start a page of their own; the old page lives while its do.
  atlas.CloseOpenPages();
  auto next_scene = Place(atlas, 40, 30);
  ASSERT_TRUE(next_scene);
  EXPECT_NE(next_scene->get(), first->get());
  EXPECT_EQ(atlas.live_pages(), 2);
  // The second picture still holds the old page, so both pages stay. Releasing that one too leaves
  // only the page of next_scene.
  first.reset();
  EXPECT_EQ(atlas.live_pages(), 2);
  second.reset();
  EXPECT_EQ(atlas.live_pages(), 1);
}

TEST(PictureAtlas, PicturesStillHeldAreEmptyOnceTheAtlasGoes) {
  Renderer screen;
  ASSERT_NE(screen.renderer, nullptr);
  std::shared_ptr<Texture> kept;
  {
    PictureAtlas atlas(screen.renderer);
    kept = Place(atlas, 16, 16);
    ASSERT_TRUE(kept && kept->get());
  }
  // The renderer may go now: nothing refers to its textures any more.
  EXPECT_EQ(kept->get(), nullptr);
}

}  // namespace
