#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Coverage.h"

struct SDL_Surface;

namespace engine {

class RasterDiskCache;

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture's raster to make, with everything the making needs: it may happen on another thread
// while the library that ordered it goes on (or goes).
struct RasterOrder {
  std::string document;
  int bucket = 0;       // the raster's longer side in pixels
  bool wide = true;     // whether that side is the width
  uint32_t format = 0;  // the pixel format wanted, 0 for the rasteriser's own
  CoverageScan scan = CoverageScan::kOpacityOnly;
  std::shared_ptr<const RasterDiskCache> disk_cache;  // read from, never written to
};

struct MadeRaster {
  SurfacePtr surface;  // none when it could not be made
  Coverage coverage;
  CoverageScan scan = CoverageScan::kOpacityOnly;  // how the coverage was found
  bool from_disk = false;
  std::string error;  // why not, when not
};

// Reads the raster from the disk cache or rasterises the document, in the order's format, and
// scans its coverage. It touches no renderer, no log and nothing shared that it writes, so any
// thread may call it: SDL_image's SVG loader parses and rasterises with objects of its own each
// call, and SDL keeps its error text per thread.
MadeRaster MakeRaster(const RasterOrder& order);

// Rasters made ahead on worker threads, for pictures about to be drawn: a scene's first frame
// asks for all of its pictures at once, and each is made while others are. Orders are made in
// the order given; taking one that no worker has begun makes it on the taking thread at once.
// Textures are made from the rasters on the main thread alone, by whoever takes them.
//
// Where there are no threads (a browser build without them), nothing is ordered: whoever would
// take a raster makes it then, the same raster, one after another.
class RasterWorkers {
 public:
  // Up to `threads` workers, started with the first order; with 0, orders are not kept.
  explicit RasterWorkers(int threads = DefaultThreads());
  // Waits for the rasters being made; the rest are not made.
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // A few, leaving a core to the main thread; none without threads.
  static int DefaultThreads();

  // Nothing when `key` is ordered already.
  void Order(std::string_view key, RasterOrder order);
  bool Ordered(std::string_view key) const;
  // Whether taking `key` now would wait for a worker (or make the raster here, for want of a free
  // one): it is ordered and not made yet.
  bool Coming(std::string_view key) const;
  // The raster ordered under `key`, once made (waiting for it, or making it here); nullopt when
  // none was ordered. Taken, it is no longer ordered.
  std::optional<MadeRaster> Take(std::string_view key);
  // Forgets every order: those begun are made and then dropped, the rest never made.
  void DropAll();
  // Orders not taken yet.
  size_t pending() const;
  // How many rasters the workers made, not the taking thread.
  unsigned long long made_by_workers() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
