#include "platform/graphics/PictureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Log.h"
#include "platform/graphics/Coverage.h"
#include "platform/graphics/OffscreenCopy.h"
#include "platform/graphics/PictureAtlas.h"
#include "platform/graphics/PlaceholderPicture.h"
#include "platform/graphics/RasterDiskCache.h"
#include "platform/graphics/RasterWorkers.h"
#include "platform/graphics/SizeBucket.h"
#include "platform/graphics/SvgSize.h"
#include "platform/graphics/TurnedCopies.h"

namespace engine {

namespace {

// nullptr when SDL_image cannot make a picture of the document.
SDL_Surface* RasteriseDocument(const std::string& document, int width, int height) {
  SDL_RWops* stream = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
  if (!stream) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
  SDL_RWclose(stream);
  return surface;
}

// Sides up to the largest texture, and no thinner than a line of 1 to 256.
bool SaneSize(Vec2 size) {
  constexpr float kMaxSide = 16384.0f;
  constexpr float kMaxAspect = 256.0f;
  return size.x <= kMaxSide && size.y <= kMaxSide && size.x <= size.y * kMaxAspect &&
         size.y <= size.x * kMaxAspect;
}

bool ReadFile(const std::string& path, std::string& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (!file.good() && !file.eof()) return false;
  contents = std::move(buffer).str();
  return true;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, ResourceCache& cache,
                               std::string asset_directory)
    : renderer_(renderer),
      cache_(cache),
      asset_directory_(std::move(asset_directory)),
      workers_(std::make_unique<RasterWorkers>()) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  int limit = std::min(info.max_texture_width, info.max_texture_height);
  software_ = info.name && std::string_view(info.name) == "software";
  if (software_ && info.num_texture_formats > 0) target_format_ = info.texture_formats[0];
  quick_start_ = !software_;
  max_texture_pixels_ =
      limit > 0 ? std::min(limit, size_bucket::kMaxPicturePixels) : size_bucket::kMaxPicturePixels;
}

PictureLibrary::~PictureLibrary() {
  for (const auto& made : made_)
    if (auto texture = made.lock()) texture->Release();
}

void PictureLibrary::SceneChanged() {
  if (atlas_) atlas_->CloseOpenPages();
  // What the last scene ordered and never drew is not wanted now.
  workers_->DropAll();
}

void PictureLibrary::SetAtlasEnabled(bool enabled) {
  if (!enabled || software_) {
    atlas_.reset();
  } else if (!atlas_) {
    atlas_ = std::make_unique<PictureAtlas>(renderer_);
  }
}

void PictureLibrary::SetRasterCacheFolder(const std::filesystem::path& folder) {
  disk_cache_ = folder.empty() ? nullptr : std::make_shared<RasterDiskCache>(folder);
}

void PictureLibrary::SetAssetDirectory(std::string directory) {
  asset_directory_ = std::move(directory);
  // What was read from the old folder says nothing about the new one.
  entries_.clear();
  rasters_.clear();
  workers_->DropAll();
  ++generation_;
}

const PictureLibrary::Info& PictureLibrary::Look(std::string_view path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) return found->second.info;
  return Load(path).info;
}

const std::string& PictureLibrary::Intern(std::string_view path) {
  auto found = entries_.find(path);
  if (found == entries_.end()) {
    Load(path);
    found = entries_.find(path);
  }
  return found->first;
}

PictureLibrary::Entry& PictureLibrary::Load(std::string_view path) {
  Entry& entry = entries_.emplace(std::string(path), Entry{}).first->second;
  entry.file = asset_directory_ + "/" + std::string(path);
  const std::string& file = entry.file;
  if (!ReadFile(file, entry.document)) {
    log::Error("Picture {}: cannot read {}; drawing the placeholder", path, file);
    return entry;
  }
  // SDL_image leaks a little on documents it cannot parse, so plain junk is turned away here.
  if (entry.document.find("<svg") == std::string::npos) {
    log::Error("Picture {}: {} is not an SVG document; drawing the placeholder", path, file);
    entry.document.clear();
    return entry;
  }
  // A declared size of absurd proportions would have the rasteriser ask for gigabytes.
  std::optional<Vec2> natural = ReadSvgSize(entry.document);
  if (natural && !SaneSize(*natural)) {
    log::Error("Picture {}: {} declares a size of {} x {}; drawing the placeholder", path, file,
               natural->x, natural->y);
    entry.document.clear();
    return entry;
  }
  // A document that declares no size has SDL_image read it whole, which also tells whether it
  // understands the document at all; one that does is found out at its first rasterisation.
  if (!natural) {
    SDL_Surface* full = RasteriseDocument(entry.document, 0, 0);
    if (!full || full->w <= 0 || full->h <= 0) {
      log::Error("Picture {}: {} is not a picture SDL_image can draw ({}); drawing the placeholder",
                 path, file, full ? "empty" : SDL_GetError());
      if (full) SDL_FreeSurface(full);
      entry.document.clear();
      return entry;
    }
    natural = Vec2{static_cast<float>(full->w), static_cast<float>(full->h)};
    SDL_FreeSurface(full);
  }
  entry.info.readable = true;
  entry.info.natural_size = *natural;
  entry.info.aspect = natural->x / natural->y;
  return entry;
}

int PictureLibrary::BucketFor(float aspect, float pixel_width, float pixel_height) const {
  if (!(aspect > 0.0f)) aspect = 1.0f;
  // The raster's width must cover the drawn width, and its height the drawn height.
  float width = std::max(pixel_width, pixel_height * aspect);
  float longer = aspect >= 1.0f ? width : width / aspect;
  int bucket = software_ ? size_bucket::ForExactPicture(longer) : size_bucket::ForPicture(longer);
  return std::min(bucket, max_texture_pixels_);
}

bool PictureLibrary::NearRasterSize(const Texture& raster, float pixel_width, float pixel_height) {
  auto width = static_cast<float>(raster.width());
  auto height = static_cast<float>(raster.height());
  return std::fabs(pixel_width - width) <= kRasterSizeTolerance * width &&
         std::fabs(pixel_height - height) <= kRasterSizeTolerance * height;
}

int PictureLibrary::CoarseBucket(int bucket) {
  // A quarter of the side is a sixteenth of the rasteriser's work, and no more than this many
  // pixels on a screen of many (a phone's); below kCoarseFrom the whole raster takes a few
  // milliseconds at most.
  constexpr int kCoarseFrom = 768;
  constexpr float kCoarseFraction = 0.25f;
  constexpr float kMaxCoarsePixels = 512.0f;
  if (bucket < kCoarseFrom) return 0;
  return size_bucket::ForPicture(
      std::min(static_cast<float>(bucket) * kCoarseFraction, kMaxCoarsePixels));
}

std::shared_ptr<Texture> PictureLibrary::Raster(std::string_view path, int bucket,
                                                bool* provisional) {
  if (provisional) *provisional = false;
  bool quick = quick_start_ && CoarseBucket(bucket) > 0;
  auto known = rasters_.find(std::pair<std::string_view, int>(path, bucket));
  if (known != rasters_.end()) {
    known->second.last_draw = draws_;
    // Once the first frame is shown, the raster itself; the coarse one stays while a worker
    // makes it.
    bool keep = !known->second.provisional || quick || Coming(path, bucket);
    if (auto texture = known->second.texture.lock(); texture && keep) {
      if (provisional) *provisional = known->second.provisional;
      return texture;
    }
  }
  Entry* readable = Readable(path);
  if (!readable) return nullptr;
  Entry& picture = *readable;

  int made_bucket = MadeBucket(bucket);
  NameRaster(picture, made_bucket);
  std::shared_ptr<Texture> texture = cache_.Get<Texture>(
      key_, [&]() -> std::shared_ptr<Texture> { return Rasterise(picture, made_bucket); });
  if (!texture || !texture->get()) {
    // Rasterise said why, once: from now on the picture is the placeholder.
    picture.info.readable = false;
    picture.document.clear();
    return nullptr;
  }
  if (known != rasters_.end()) {
    known->second.texture = texture;
    known->second.cache_key.assign(key_);  // in the room the key before had
    known->second.provisional = quick;
  } else {
    rasters_.emplace(std::pair<std::string, int>(std::string(path), bucket),
                     Known{texture, key_, draws_, quick});
  }
  if (provisional) *provisional = quick;
  return texture;
}

PictureLibrary::Entry* PictureLibrary::Readable(std::string_view path) {
  auto entry = entries_.find(path);
  Entry& picture = entry != entries_.end() ? entry->second : Load(path);
  return picture.info.readable ? &picture : nullptr;
}

int PictureLibrary::MadeBucket(int bucket) const {
  int coarse = quick_start_ ? CoarseBucket(bucket) : 0;
  return coarse > 0 ? coarse : bucket;
}

void PictureLibrary::NameRaster(const Entry& entry, int bucket) {
  key_.assign("picture:").append(entry.file).append("@");
  char digits[16];
  key_.append(digits, std::to_chars(digits, digits + sizeof(digits), bucket).ptr);
}

void PictureLibrary::Prefetch(std::string_view path, int bucket) {
  auto known = rasters_.find(std::pair<std::string_view, int>(path, bucket));
  bool quick = quick_start_ && CoarseBucket(bucket) > 0;
  if (known != rasters_.end() && !known->second.texture.expired() &&
      (quick || !known->second.provisional))
    return;  // Raster would give what it has
  Entry* picture = Readable(path);
  if (!picture) return;
  int made_bucket = MadeBucket(bucket);
  NameRaster(*picture, made_bucket);
  if (cache_.Contains<Texture>(key_) || workers_->Ordered(key_)) return;
  workers_->Order(key_, OrderFor(*picture, made_bucket));
}

RasterOrder PictureLibrary::OrderFor(const Entry& entry, int bucket) const {
  return RasterOrder{.document = entry.document,
                     .bucket = bucket,
                     .wide = entry.info.aspect >= 1.0f,
                     .format = software_ ? target_format_ : 0,
                     .scan = CoverageScanWanted(),
                     .disk_cache = disk_cache_};
}

CoverageScan PictureLibrary::CoverageScanWanted() const {
  return software_ || atlas_ ? CoverageScan::kBoxes : CoverageScan::kOpacityOnly;
}

size_t PictureLibrary::prefetches_pending() const {
  return workers_->pending();
}

bool PictureLibrary::Coming(std::string_view path, int bucket) {
  auto entry = entries_.find(path);
  if (entry == entries_.end() || !entry->second.info.readable) return false;
  NameRaster(entry->second, MadeBucket(bucket));
  return workers_->Coming(key_);
}

void PictureLibrary::OrderWholeRasters() {
  for (auto& [picture, known] : rasters_)
    if (known.provisional && !known.texture.expired()) Prefetch(picture.first, picture.second);
}

void PictureLibrary::DrawEnded() {
  // The first frame is shown: the rasters it had coarse are made whole side by side, while the
  // frames after it draw the coarse ones rather than wait.
  if (std::exchange(quick_start_, false)) OrderWholeRasters();
  constexpr unsigned long long kSweepEvery = 60;
  if (++draws_ % kSweepEvery == 0) ReleaseIdleRasters();
}

int PictureLibrary::ReleaseIdleRasters() {
  int released = 0;
  for (auto known = rasters_.begin(); known != rasters_.end();) {
    Known& raster = known->second;
    if (draws_ - raster.last_draw > kIdleDraws &&
        cache_.ReleaseIfUnreferenced<Texture>(raster.cache_key))
      ++released;
    known = raster.texture.expired() ? rasters_.erase(known) : std::next(known);
  }
  return released;
}

std::shared_ptr<Texture> PictureLibrary::Rasterise(const Entry& entry, int bucket) {
  std::optional<MadeRaster> made = workers_->Take(key_);
  if (made) {
    ++prefetches_taken_;
  } else {
    made = MakeRaster(OrderFor(entry, bucket));
  }
  return MakeTexture(entry, bucket, std::move(*made));
}

std::shared_ptr<Texture> PictureLibrary::MakeTexture(const Entry& entry, int bucket,
                                                     MadeRaster made) {
  const std::string& file = entry.file;
  if (!made.surface) {
    log::Error("Picture {}: cannot rasterise at {} pixels ({}); drawing the placeholder", file,
               bucket, made.error);
    return nullptr;
  }
  SDL_Surface& surface = *made.surface;
  if (disk_cache_ && !made.from_disk && RasterDiskCache::Worth(surface.w, surface.h))
    disk_cache_->Store(entry.document, bucket, surface);
  // The software path copies parts of a picture by their coverage; batches send only the part
  // with anything in it. Atlas pages may have come since the raster was ordered.
  CoverageScan scan = CoverageScanWanted();
  if (made.scan != scan) made.coverage = ScanCoverage(surface, scan);
  if (atlas_) {
    if (std::shared_ptr<Texture> placed = atlas_->Place(surface, made.coverage)) {
      ++rasterisations_;
      Remember(placed);
      return placed;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
  int width = surface.w;
  int height = surface.h;
  made.surface.reset();
  if (!texture) {
    log::Error("Picture {}: cannot make a {}x{} texture ({})", file, width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto texture_made = std::make_shared<Texture>(texture, width, height);
  texture_made->set_coverage(made.coverage);
  // Drawn turned, the software path keeps copies of it: their room is made with it.
  if (software_) texture_made->turned().reserve(TurnedCopies::kKept);
  ++rasterisations_;
  Remember(texture_made);
  return texture_made;
}

void PictureLibrary::Remember(const std::shared_ptr<Texture>& texture) {
  made_.push_back(texture);
  // Forget textures that are gone, now and then, so the list stays as long as what lives.
  if (made_.size() >= 2 * made_after_last_prune_ + 16) {
    std::erase_if(made_, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    made_after_last_prune_ = made_.size();
  }
}

std::shared_ptr<Texture> PictureLibrary::Stretched(const Texture& raster, float pixel_width,
                                                   float pixel_height,
                                                   std::shared_ptr<Texture> reused) {
  int width = static_cast<int>(std::ceil(pixel_width - 0.01f));
  int height = static_cast<int>(std::ceil(pixel_height - 0.01f));
  if (width < 1 || height < 1 || width > max_texture_pixels_ || height > max_texture_pixels_)
    return nullptr;
  if (reused && reused->on_atlas_page()) reused.reset();
  SDL_Texture* copy = nullptr;
  {
    OffscreenCopy offscreen(renderer_, raster.get(), width, height,
                            reused ? reused->get() : nullptr);
    if (offscreen.made()) SDL_RenderCopy(renderer_, raster.get(), nullptr, nullptr);
    copy = offscreen.Take();
  }
  if (!copy) return nullptr;
  if (reused) {
    reused->Replace(copy, width, height);
    reused->set_opaque(raster.opaque());
    return reused;
  }
  auto made = std::make_shared<Texture>(copy, width, height);
  made->set_opaque(raster.opaque());
  Remember(made);
  return made;
}

std::shared_ptr<Texture> PictureLibrary::CopyHolder() {
  auto holder = std::make_shared<Texture>(nullptr, 0, 0);
  holder->turned().reserve(TurnedCopies::kKept);
  Remember(holder);
  return holder;
}

Texture& PictureLibrary::placeholder() {
  if (!placeholder_) {
    placeholder_ = MakePlaceholderPicture(renderer_);
    if (!placeholder_) {
      log::Error("Pictures: cannot make the placeholder ({})", SDL_GetError());
      placeholder_ = std::make_unique<Texture>(nullptr, 0, 0);
    }
  }
  return *placeholder_;
}

}  // namespace engine
