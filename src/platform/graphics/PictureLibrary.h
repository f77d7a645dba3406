#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ResourceCache.h"
#include "platform/Vec2.h"
#include "platform/graphics/Coverage.h"
#include "platform/graphics/PictureInfo.h"
#include "platform/graphics/Texture.h"

struct SDL_Renderer;

namespace engine {

class PictureAtlas;
class RasterDiskCache;
class RasterWorkers;
struct MadeRaster;
struct RasterOrder;

// The pictures of the game: SVG files under the asset folder, by path relative to it
// ("heroes/olaf_0.svg"). Each is rasterised at the size it is drawn, rounded up to a size bucket,
// and the textures live in the runtime's resource cache, so releasing unreferenced resources
// frees the ones nothing draws any more. A picture that cannot be read logs one error and draws
// as the placeholder, a magenta and black checkerboard with a cross.
class PictureLibrary {
 public:
  using Info = PictureInfo;

  PictureLibrary(SDL_Renderer* renderer, ResourceCache& cache, std::string asset_directory);
  // Releases every texture it made: the renderer is about to go.
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  void SetAssetDirectory(std::string directory);
  // Keeps large rasters in this folder between runs (none by default; empty turns it off).
  void SetRasterCacheFolder(const std::filesystem::path& folder);
  const std::string& asset_directory() const { return asset_directory_; }

  // What is known of the picture; the first look reads the file (logging once if it cannot).
  const Info& Look(std::string_view path);
  // The library's own copy of the path, which holders may keep instead of a copy of their own:
  // it lives until the asset folder changes, which the generation tells.
  const std::string& Intern(std::string_view path);
  // Changes whenever what was read goes (a new asset folder): interned paths and the rasters of
  // the generation before are not to be asked for again.
  unsigned generation() const { return generation_; }
  float Aspect(std::string_view path) { return Look(path).aspect; }

  // The bucket (the raster's longer side in pixels) for drawing a picture of `aspect` at
  // `pixel_width` x `pixel_height`: dense enough for both sides even when stretched.
  int BucketFor(float aspect, float pixel_width, float pixel_height) const;
  // The software renderer draws a picture fastest at its raster's own size, so there the rasters
  // are made at the drawn size within a few percent (and in the target's pixel format), and
  // sprites are drawn at their raster's size.
  bool exact_sizes() const { return software_; }
  // Whether rasters from now on go onto shared atlas pages where they fit (never on the software
  // renderer, which copies a picture by its own texture fastest). Rasters made before stay
  // where they are.
  void SetAtlasEnabled(bool enabled);
  bool atlas_enabled() const { return atlas_ != nullptr; }
  // A scene was unloaded: the next one's rasters start atlas pages of their own.
  void SceneChanged();
  // Whether a picture drawn `pixel_width` x `pixel_height` may be drawn at the raster's size.
  static bool NearRasterSize(const Texture& raster, float pixel_width, float pixel_height);
  static constexpr float kRasterSizeTolerance = 0.04f;

  // The picture rasterised for `bucket`; nullptr when it cannot be read (draw the placeholder).
  // Until the first frame is shown, a large picture comes as a coarse raster, quick to make and
  // drawn stretched, and `*provisional` (when given) says so: ask again after that frame for the
  // raster itself, which comes once a worker has made it (the coarse one until then).
  std::shared_ptr<Texture> Raster(std::string_view path, int bucket, bool* provisional = nullptr);
  // Whether large pictures asked for now still come coarse: until the first frame is shown, when
  // DrawEnded orders their rasters whole.
  // Never with the software renderer, which draws rasters at their own size, nor headless,
  // where the only frame drawn is the one kept as a screenshot.
  bool quick_start() const { return quick_start_; }
  void set_quick_start(bool quick) { quick_start_ = quick; }
  // A coarse raster's longer side for a picture drawn at `bucket`, or 0 when the picture is small
  // enough to be rasterised for the first frame as it is.
  static int CoarseBucket(int bucket);
  // Has the raster that Raster(path, bucket) would make now made ahead, on a worker thread where
  // there are any, so that several pictures are rasterised at once; the Raster call that asks for
  // it takes it (waiting, if it is not made yet). Nothing when it is made or ordered already.
  void Prefetch(std::string_view path, int bucket);
  // Rasters ordered ahead and not taken yet, and those taken since the start.
  size_t prefetches_pending() const;
  unsigned long long prefetches_taken() const { return prefetches_taken_; }

  Texture& placeholder();

  // A copy of `raster` smoothly stretched to `pixel_width` x `pixel_height` (rounded up), for
  // pictures drawn out of their own shape; nullptr when none can be made. Given `reused` (a copy
  // this made before, which nothing else holds), the copy is made in it, in its very texture
  // when the size is the same, and it is returned: a picture whose shape keeps changing makes
  // nothing new on the heap.
  std::shared_ptr<Texture> Stretched(const Texture& raster, float pixel_width, float pixel_height,
                                     std::shared_ptr<Texture> reused = nullptr);
  // An empty texture for Stretched to make copies in, with room for the copies turned from it:
  // a sprite takes its holders when it is first drawn, so that the copies it needs later cost
  // no heap.
  std::shared_ptr<Texture> CopyHolder();

  // How many rasters were made since the start: each is work that a frame may wait for.
  unsigned long long rasterisations() const { return rasterisations_; }

  // A frame was drawn. Now and then the rasters that nothing holds and no draw asked for in the
  // last kIdleDraws draws leave the cache: sizes a growing picture passed through, pictures of a
  // screen closed for good.
  void DrawEnded();
  static constexpr unsigned long long kIdleDraws = 120;
  // Returns how many rasters went.
  int ReleaseIdleRasters();

 private:
  struct Entry {
    Info info;
    std::string document;  // kept to rasterise again at another size without reading the disk
    std::string file;      // the path on the disk, which names its rasters in the cache
  };
  // Heterogeneous lookups, so the drawing path finds a raster without making a string.
  struct RasterKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::string_view(a.first) != std::string_view(b.first)
                 ? std::string_view(a.first) < std::string_view(b.first)
                 : a.second < b.second;
    }
  };

  struct Known {
    std::weak_ptr<Texture> texture;
    std::string cache_key;
    unsigned long long last_draw = 0;  // the draw that last asked for it
    bool provisional = false;          // `texture` is the coarse raster of the first frame
  };

  Entry& Load(std::string_view path);
  // The entry of a picture that can be drawn, read now if it was not; nullptr when it cannot.
  Entry* Readable(std::string_view path);
  // The raster asked for as `bucket` is made at this bucket: a coarse one until the first frame.
  int MadeBucket(int bucket) const;
  // key_ names the raster of `entry` at `bucket` in the resource cache.
  void NameRaster(const Entry& entry, int bucket);
  RasterOrder OrderFor(const Entry& entry, int bucket) const;
  // The software path copies parts of a picture by their coverage; batches send only the part
  // with anything in it.
  CoverageScan CoverageScanWanted() const;
  // Whether the raster Raster(path, bucket) would make is being made by a worker.
  bool Coming(std::string_view path, int bucket);
  void OrderWholeRasters();
  // Made from what was ordered under key_, or here and now.
  std::shared_ptr<Texture> Rasterise(const Entry& entry, int bucket);
  std::shared_ptr<Texture> MakeTexture(const Entry& entry, int bucket, MadeRaster made);
  void Remember(const std::shared_ptr<Texture>& texture);

  SDL_Renderer* renderer_;
  ResourceCache& cache_;
  std::string asset_directory_;
  int max_texture_pixels_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::pair<std::string, int>, Known, RasterKeyLess> rasters_;
  unsigned long long draws_ = 0;
  unsigned generation_ = 0;
  std::string key_;  // the cache key being asked for, in room kept from one raster to the next
  std::vector<std::weak_ptr<Texture>> made_;
  size_t made_after_last_prune_ = 0;
  unsigned long long rasterisations_ = 0;
  unsigned long long prefetches_taken_ = 0;
  std::shared_ptr<RasterDiskCache> disk_cache_;  // shared with the orders being made
  std::unique_ptr<RasterWorkers> workers_;
  std::unique_ptr<PictureAtlas> atlas_;
  bool software_ = false;
  bool quick_start_ = false;
  uint32_t target_format_ = 0;
  std::unique_ptr<Texture> placeholder_;
};

}  // namespace engine
