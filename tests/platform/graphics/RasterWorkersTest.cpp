#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Threads.h"
#include "platform/graphics/HeadlessScene.h"
#include "platform/graphics/RasterWorkers.h"

namespace {

using engine::MadeRaster;
using engine::RasterOrder;
using engine::RasterWorkers;

// Pictures with what differs between rasterisers: curves and strokes at fractional scales,
// gradients, partial alpha, a tall one and one with transparent margins.
const std::vector<std::string> kDocuments = {
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 64' width='64' height='64'>"
    "<path d='M32,56 Q6,38 6,22 Q6,8 19,8 Q28,8 32,18 Q36,8 45,8 Q58,8 58,22 Q58,38 32,56 Z' "
    "fill='#e0343f' stroke='#2a1e17' stroke-width='4' stroke-linejoin='round'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='30'><defs>"
    "<linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#f2a65a'/>"
    "<stop offset='1' stop-color='#3050a0' stop-opacity='0.4'/></linearGradient></defs>"
    "<rect width='90' height='30' fill='url(#g)'/>"
    "<circle cx='45' cy='15' r='11' fill='#fff0d8' fill-opacity='0.38'/></svg>",
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='70'>"
    "<ellipse cx='10' cy='40' rx='6' ry='20' fill='#224422'/></svg>",
};

RasterOrder OrderOf(const std::string& document, int bucket) {
  return RasterOrder{.document = document,
                     .bucket = bucket,
                     .wide = document.find("width='20'") == std::string::npos,
                     .format = 0,
                     .scan = engine::CoverageScan::kBoxes,
                     .disk_cache = nullptr};
}

::testing::AssertionResult SamePixels(const MadeRaster& a, const MadeRaster& b) {
  if (!a.surface || !b.surface) return ::testing::AssertionFailure() << "a raster is missing";
  const SDL_Surface& x = *a.surface;
  const SDL_Surface& y = *b.surface;
  if (x.w != y.w || x.h != y.h || x.format->format != y.format->format)
    return ::testing::AssertionFailure() << x.w << "x" << x.h << " against " << y.w << "x" << y.h;
  for (int row = 0; row < x.h; ++row)
    if (std::memcmp(static_cast<const char*>(x.pixels) + row * x.pitch,
                    static_cast<const char*>(y.pixels) + row * y.pitch,
                    static_cast<size_t>(x.w) * 4) != 0)
      return ::testing::AssertionFailure() << "row " << row << " differs";
  const engine::Coverage& p = a.coverage;
  const engine::Coverage& q = b.coverage;
  if (p.opaque != q.opaque || p.visible.x != q.visible.x || p.visible.y != q.visible.y ||
      p.visible.width != q.visible.width || p.visible.height != q.visible.height ||
      p.opaque_core.width != q.opaque_core.width || p.opaque_core.height != q.opaque_core.height)
    return ::testing::AssertionFailure() << "the coverage differs";
  return ::testing::AssertionSuccess();
}

// Waits until the workers have made `count` rasters, so that taking them takes a worker's.
bool MadeByWorkers(const RasterWorkers& workers, unsigned long long count) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (workers.made_by_workers() < count && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return workers.made_by_workers() >= count;
}

// Every picture at several sizes, ordered at once: what the workers make is what the main thread
// makes, pixel for pixel and box for box.
TEST(RasterWorkers, MakeOnWorkerThreadsThePixelsOfTheMainThread) {
  if (!GATEHOLD_THREADS) GTEST_SKIP() << "a build without threads has no workers";
  RasterWorkers workers(3);
  std::vector<std::pair<std::string, RasterOrder>> orders;
  for (size_t d = 0; d < kDocuments.size(); ++d)
    for (int bucket : {16, 48, 100, 448})
      orders.emplace_back(std::to_string(d) + "@" + std::to_string(bucket),
                          OrderOf(kDocuments[d], bucket));
  for (const auto& [key, order] : orders) workers.Order(key, order);
  ASSERT_TRUE(MadeByWorkers(workers, orders.size()));
  for (const auto& [key, order] : orders) {
    std::optional<MadeRaster> ahead = workers.Take(key);
    ASSERT_TRUE(ahead) << key;
    EXPECT_TRUE(SamePixels(*ahead, engine::MakeRaster(order))) << key;
    EXPECT_FALSE(workers.Ordered(key)) << "taken, it is no longer ordered";
  }
  EXPECT_FALSE(workers.Take("0@16")) << "nothing was ordered under the key again";
  EXPECT_EQ(workers.pending(), 0u);
}

TEST(RasterWorkers, AnOrderIsMadeOnceAndWithoutWorkersNoneIsKept) {
  if (!GATEHOLD_THREADS) GTEST_SKIP() << "a build without threads has no workers";
  RasterWorkers workers(1);
  workers.Order("heart", OrderOf(kDocuments[0], 64));
  workers.Order("heart", OrderOf(kDocuments[1], 64));  // ordered already: ignored
  EXPECT_TRUE(workers.Ordered("heart"));
  std::optional<MadeRaster> made = workers.Take("heart");
  ASSERT_TRUE(made && made->surface);
  EXPECT_EQ(made->surface->w, 64);
  EXPECT_EQ(made->surface->h, 64) << "the first order's picture";

  RasterWorkers none(0);  // as where there are no threads: the taker makes it, when it asks
  none.Order("heart", OrderOf(kDocuments[0], 64));
  EXPECT_FALSE(none.Ordered("heart"));
  EXPECT_FALSE(none.Coming("heart"));
  EXPECT_FALSE(none.Take("heart"));
}

TEST(RasterWorkers, AFailedRasterSaysWhyAndDroppedOrdersAreNotGiven) {
  if (!GATEHOLD_THREADS) GTEST_SKIP() << "a build without threads has no workers";
  RasterWorkers workers(2);
  // Nothing to read. (SDL_image leaks what it parsed of a document it cannot draw, which the
  // library turns away before it ever gets here.)
  workers.Order("junk", OrderOf("", 32));
  for (int i = 0; i < 6; ++i)
    workers.Order("gone" + std::to_string(i), OrderOf(kDocuments[1], 448));
  std::optional<MadeRaster> junk = workers.Take("junk");
  ASSERT_TRUE(junk);
  EXPECT_FALSE(junk->surface);
  EXPECT_FALSE(junk->error.empty());
  // Some being made, some not begun: none is given, and the workers go on with new orders.
  workers.DropAll();
  EXPECT_EQ(workers.pending(), 0u);
  EXPECT_FALSE(workers.Take("gone0"));
  workers.Order("again", OrderOf(kDocuments[2], 70));
  std::optional<MadeRaster> again = workers.Take("again");
  ASSERT_TRUE(again && again->surface);
  EXPECT_EQ(again->surface->h, 70);
  // Left with orders, the workers end without waiting for them (the sanitizers see no leak).
  for (int i = 0; i < 6; ++i)
    workers.Order("left" + std::to_string(i), OrderOf(kDocuments[0], 448));
}

// A scene's first draw orders the pictures of the sprites it shows and draws them as pictures
// made when drawn; hidden sprites wait for the preparer as before.
TEST(RasterWorkers, TheFirstDrawOrdersTheSpritesItShowsAndDrawsTheSamePixels) {
  if (!GATEHOLD_THREADS) GTEST_SKIP() << "a build without threads has no workers";
  graphics_test::HeadlessScene ordered;
  graphics_test::HeadlessScene plain;
  auto fill = [](graphics_test::HeadlessScene& scene) {
    scene.AddSprite("sky.svg", {0.0f, 0.0f}, 14.0f);
    scene.AddSprite("heart.svg", {-1.3f, 0.7f}, 3.1f);
    scene.AddSprite("hidden.svg", {3.0f, -2.0f}, 2.0f).visible = false;
  };
  for (graphics_test::HeadlessScene* scene : {&ordered, &plain}) {
    ASSERT_NE(scene->graphics, nullptr);
    scene->pictures.Write("heart.svg", kDocuments[0]);
    scene->pictures.Write("sky.svg", kDocuments[1]);
    scene->pictures.WriteSolid("hidden.svg", "#00ff00");
    scene->AddCamera({0.0f, 0.0f}, 5.0f).background = {0.0f, 0.0f, 0.0f, 1.0f};
  }
  fill(ordered);
  ordered.DrawFrame();
  EXPECT_EQ(ordered.graphics->pictures().prefetches_taken(), 2u);
  EXPECT_EQ(ordered.graphics->pictures().prefetches_pending(), 0u)
      << "the hidden sprite's picture was not ordered";
  // The plain scene's sprites come after its first draw: their pictures are made as drawn.
  plain.DrawFrame();
  fill(plain);
  plain.DrawFrame();
  EXPECT_EQ(plain.graphics->pictures().prefetches_taken(), 0u);
  EXPECT_NE(ordered.Pixel(160, 90), graphics_test::kOpaqueBlack) << "the sky is drawn";
  for (int y = 0; y < 180; y += 2)
    for (int x = 0; x < 320; x += 2)
      ASSERT_EQ(ordered.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
}

}  // namespace
