#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"
#include "platform/graphics/CameraRenderer.h"
#include "platform/graphics/DebugShapes.h"
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/PictureLibrary.h"
#include "platform/graphics/PicturePreparer.h"
#include "platform/graphics/ScreenPainter.h"
#include "platform/graphics/SpriteBatch.h"
#include "platform/graphics/TextRenderer.h"

namespace engine {

class Camera;
class Runtime;
class Sprite;
class Window;

// The drawing stage of the frame. Draw clears the screen; each active camera, lowest depth
// first, draws the sprites it sees (by sorting layer, then order, then the order they were made)
// and the debug shapes; then each screen layer draws over the world; then the frame is shown.
// Nothing is drawn while the window is minimised or has no size.
//
// It also pumps the window's events at the start of each update (so add it before the input
// system) and paces the frame after each draw.
//
// The window must outlive this system: make it before the runtime.
class Graphics : public RuntimeSystem {
 public:
  Graphics(Runtime& runtime, Window& window);
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Window& window() const { return window_; }
  // The drawable size in pixels.
  Vec2 screen_size() const;

  // The folder picture paths are relative to; FindAssetDirectory() unless set.
  void SetAssetDirectory(std::string directory);
  const std::string& asset_directory() const { return pictures_->asset_directory(); }

  PictureLibrary& pictures() { return *pictures_; }
  TextRenderer& text() { return *text_; }
  // The screen-space drawing of the interface; measuring text works at any time.
  DrawContext& screen() { return painter_; }
  // Shapes for this frame, drawn by every camera.
  DebugShapes& debug_shapes() { return debug_shapes_; }

  // Screen layers draw after every camera, lower `order` first, then in the order added. A layer
  // added or removed while layers draw takes effect from the next frame on (a removed one is not
  // drawn again). Remove a layer before it dies.
  void AddScreenLayer(ScreenLayer& layer, int order = 0);
  void RemoveScreenLayer(ScreenLayer& layer);

  // Pictures on atlas pages and runs of them drawn in one geometry call each (the default on an
  // accelerated renderer), or one copy per picture, each of its own texture (the software
  // renderer's way, which is the quicker one there). Set it before the first draw: rasters
  // already made keep their textures.
  void SetBatchedDrawing(bool batched);
  bool batched_drawing() const { return batch_.enabled(); }
  // Geometry calls the batched drawing made since the start.
  unsigned long long batch_draw_calls() const { return batch_.draw_calls(); }

  unsigned long long frames_drawn() const { return frames_drawn_; }
  size_t sprite_count() const { return sprite_count_; }

  void PollInput() override;
  // Draws and shows the frame, then paces it: a run that only updates is never held back.
  void Draw() override;
  // The next draws prepare the new scene's pictures, a slice at a time.
  void SceneUnloaded() override;

  // Sprites and cameras join and leave by themselves.
  void Register(Sprite& sprite);
  void Unregister(Sprite& sprite);
  void Register(Camera& camera);
  void Unregister(Camera& camera);

 private:
  struct LayerEntry {
    ScreenLayer* layer = nullptr;
    int order = 0;
  };

  void DrawFrame();
  void PrepareDrawOrder();
  void DrawScreenLayers();
  void InsertLayer(LayerEntry entry);

  Runtime& runtime_;
  Window& window_;
  std::unique_ptr<PictureLibrary> pictures_;
  std::unique_ptr<TextRenderer> text_;
  SpriteBatch batch_;
  ScreenPainter painter_;
  CameraRenderer camera_renderer_;
  DebugShapes debug_shapes_;
  PicturePreparer preparer_;

  std::vector<Sprite*> sprites_;     // in order of joining; holes until the next frame
  std::vector<Sprite*> draw_order_;  // sorted for drawing
  bool sprites_changed_ = false;
  size_t sprite_count_ = 0;
  std::vector<Camera*> cameras_;
  unsigned long long next_sequence_ = 1;

  std::vector<LayerEntry> layers_;
  std::vector<LayerEntry> layers_to_add_;
  bool drawing_layers_ = false;

  unsigned long long frames_drawn_ = 0;
};

}  // namespace engine
