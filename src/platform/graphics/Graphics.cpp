/*
 * Keeps the registered sprites, cameras and screen layers and draws a frame from them. PollInput
 * takes in window events, and Draw then sorts what changed, clears, runs the cameras and the
 * layers, presents and paces. Sprites that leave become null holes, and layers that come or go
 * during drawing are deferred, so that neither list shifts while something depends on its
 * positions. Sprites and cameras hold a pointer back to this system, which is cleared when they
 * leave or when the system is destroyed.
 */
#include "platform/graphics/Graphics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/AssetDirectory.h"
#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Window.h"

namespace engine {

namespace {

// The sequence number is unique, so no two sprites tie. std::sort does not keep equal elements in
// order, and ties could otherwise swap from one sort to the next and flicker.
bool DrawsBefore(const Sprite* a, const Sprite* b) {
  if (a->sorting_layer != b->sorting_layer) return a->sorting_layer < b->sorting_layer;
  if (a->order != b->order) return a->order < b->order;
  return a->sequence() < b->sequence();
}

bool CameraBefore(const Camera* a, const Camera* b) {
  return a->depth != b->depth ? a->depth < b->depth : a->sequence() < b->sequence();
}

bool CoversScreen(const PixelRect& rect, Vec2 screen) {
  return rect.x <= 0.0f && rect.y <= 0.0f && rect.width >= screen.x && rect.height >= screen.y;
}

}  // namespace

Graphics::Graphics(Runtime& runtime, Window& window)
    : runtime_(runtime),
      window_(window),
      pictures_(std::make_unique<PictureLibrary>(window.renderer(), runtime.resources(),
                                                 FindAssetDirectory().string())),
      text_(std::make_unique<TextRenderer>(window.renderer())),
      batch_(window.renderer()),
      painter_(window.renderer(), *pictures_, *text_, batch_),
      camera_renderer_(window.renderer(), *pictures_, batch_) {
  SetBatchedDrawing(true);
  // The interface may measure and lay out before the first frame is drawn.
  painter_.BeginFrame(window.size());
}

// Holes are still possible here, as sprites may have left since the last frame was prepared.
Graphics::~Graphics() {
  // Whatever outlives this system must not reach back into it.
  for (Sprite* sprite : sprites_)
    if (sprite) sprite->graphics_ = nullptr;
  for (Camera* camera : cameras_) camera->graphics_ = nullptr;
  // The text and picture textures go now, while the window's renderer still lives.
  text_.reset();
  pictures_.reset();
}

Vec2 Graphics::screen_size() const {
  return window_.size();
}

// The atlas and the batch are switched together. With a library that works at exact sizes the
// request is overruled and both stay off, whatever `batched` says.
void Graphics::SetBatchedDrawing(bool batched) {
  bool accelerated = !pictures_->exact_sizes();
  pictures_->SetAtlasEnabled(batched && accelerated);
  batch_.set_enabled(batched && accelerated);
}

void Graphics::SetAssetDirectory(std::string directory) {
  pictures_->SetAssetDirectory(std::move(directory));
  for (Sprite* sprite : sprites_) {
    if (!sprite) continue;
    // A binding keeps what it last found for its path, which belongs to the old folder, so each
    // sprite starts with a fresh one.
    sprite->binding_ = PictureBinding();
    sprite->binding_.HoldStretchedCopies(*pictures_);
  }
}

// --- Members ----------------------------------------------------------------------------------

void Graphics::Register(Sprite& sprite) {
  // Sprites and cameras draw from one counter, so a number is never given twice; it settles the
  // order between equals.
  sprite.sequence_ = next_sequence_++;
  // The slot is the sprite's index in sprites_, which lets Unregister find it without a search.
  sprite.slot_ = sprites_.size();
  sprite.binding_.HoldStretchedCopies(*pictures_);
  sprites_.push_back(&sprite);
  // The drawing order takes as many: it grows now, with the sprites, rather than in a draw.
  if (draw_order_.capacity() < sprites_.capacity()) draw_order_.reserve(sprites_.capacity());
  sprites_changed_ = true;
  ++sprite_count_;
}

void Graphics::Unregister(Sprite& sprite) {
  // The pointer check makes a second call harmless: the slot is then null or another sprite's, and
  // the count is not lowered twice.
  if (sprite.slot_ < sprites_.size() && sprites_[sprite.slot_] == &sprite) {
    sprites_[sprite.slot_] = nullptr;
    // draw_order_ still holds the departed sprite's pointer. This flag makes PrepareDrawOrder
    // rebuild it before the next draw, so without it a dead sprite could be read.
    sprites_changed_ = true;
    --sprite_count_;
  }
  sprite.graphics_ = nullptr;
}

void Graphics::Register(Camera& camera) {
  camera.sequence_ = next_sequence_++;
  cameras_.push_back(&camera);
}

void Graphics::Unregister(Camera& camera) {
  std::erase(cameras_, &camera);
  camera.graphics_ = nullptr;
}

void Graphics::AddScreenLayer(ScreenLayer& layer, int order) {
  // An insertion now would move the entries DrawScreenLayers is stepping through by index, and a
  // layer could be drawn twice.
  if (drawing_layers_) {
    layers_to_add_.push_back({&layer, order});
  } else {
    InsertLayer({&layer, order});
  }
}

void Graphics::InsertLayer(LayerEntry entry) {
  // upper_bound lands behind entries of equal order, which keeps them in the order added: with
  // orders 0, 0, 5 a new 0 goes to index 2.
  auto after = std::upper_bound(
      layers_.begin(), layers_.end(), entry.order,
      [](int order, const LayerEntry& existing) { return order < existing.order; });
  layers_.insert(after, entry);
}

void Graphics::RemoveScreenLayer(ScreenLayer& layer) {
  std::erase_if(layers_to_add_, [&](const LayerEntry& entry) { return entry.layer == &layer; });
  // While layers draw, the entry is only nulled, so the indices hold and the loop skips it;
  // DrawScreenLayers erases it afterwards.
  for (LayerEntry& entry : layers_)
    if (entry.layer == &layer) entry.layer = nullptr;
  if (!drawing_layers_)
    std::erase_if(layers_, [](const LayerEntry& entry) { return entry.layer == nullptr; });
}

// --- The frame --------------------------------------------------------------------------------

void Graphics::PollInput() {
  window_.PumpEvents();
  if (window_.quit_requested()) runtime_.Quit();
  // Comes after the events, which may have resized the window, so the interface lays out with the
  // current size.
  painter_.BeginFrame(window_.size());
}

void Graphics::PrepareDrawOrder() {
  if (sprites_changed_) {
    // Closing the holes moves the sprites behind them, so each slot is renumbered before anything
    // can unregister by it.
    std::erase(sprites_, nullptr);
    for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->slot_ = i;
    draw_order_.assign(sprites_.begin(), sprites_.end());
    std::sort(draw_order_.begin(), draw_order_.end(), DrawsBefore);
    sprites_changed_ = false;
  } else if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), DrawsBefore)) {
    // A sorting layer or order changed since the last frame.
    std::sort(draw_order_.begin(), draw_order_.end(), DrawsBefore);
  }
  if (!std::is_sorted(cameras_.begin(), cameras_.end(), CameraBefore))
    std::sort(cameras_.begin(), cameras_.end(), CameraBefore);
}

void Graphics::Draw() {
  DrawFrame();
  // Runs even when DrawFrame returned early, so a minimised window still goes through the pacing.
  window_.PaceFrame();
}

void Graphics::DrawFrame() {
  if (window_.minimized() || window_.empty()) {
    // Shapes last one frame; without this they would pile up for as long as nothing is drawn.
    debug_shapes_.Clear();
    return;
  }
  Vec2 size = window_.size();
  SDL_Renderer* renderer = window_.renderer();
  PrepareDrawOrder();

  // When the first camera fills the whole screen with its background, that is the clear: one
  // fill of the screen fewer each frame.
  Camera* first = nullptr;
  // The cameras are sorted by now, so the first active one is the one drawn at the bottom.
  for (Camera* camera : cameras_) {
    if (camera->active()) {
      first = camera;
      break;
    }
  }
  // The camera must also clear: one that does not fill its background leaves the screen to the
  // opaque black below.
  bool first_clears_all = first && first->clears && CoversScreen(first->PixelRectFor(size), size);
  Rgba8 clear = first_clears_all ? ToRgba8(first->background) : Rgba8{0, 0, 0, 255};
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer);
  // Needs the sorted draw order, and comes before the cameras draw from it.
  preparer_.OrderFirstDraw(draw_order_, *pictures_, first, size);
  for (Camera* camera : cameras_) {
    if (!camera->active()) continue;
    camera_renderer_.Draw(*camera, size, draw_order_, debug_shapes_,
                          camera == first && first_clears_all);
  }

  painter_.BeginDraw(size);
  DrawScreenLayers();
  // Pictures still waiting in the batch must reach the renderer before Present, or they would miss
  // this frame.
  batch_.Flush();
  if (preparer_.busy()) preparer_.Prepare(runtime_, *pictures_, first, size);
  window_.Present();
  pictures_->DrawEnded();
  text_->DrawEnded();
  ++frames_drawn_;
  debug_shapes_.Clear();
}

void Graphics::SceneUnloaded() {
  preparer_.SceneChanged();
  pictures_->SceneChanged();
}

void Graphics::DrawScreenLayers() {
  drawing_layers_ = true;
  for (size_t i = 0; i < layers_.size(); ++i)
    if (ScreenLayer* layer = layers_[i].layer) layer->DrawScreen(painter_);
  drawing_layers_ = false;
  // Safe to shift entries only now that the loop is over; the layers added meanwhile then join at
  // their places by order.
  std::erase_if(layers_, [](const LayerEntry& entry) { return entry.layer == nullptr; });
  for (const LayerEntry& entry : layers_to_add_) InsertLayer(entry);
  layers_to_add_.clear();
}

}  // namespace engine
