#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec2.h"
#include "platform/graphics/DebugShapes.h"
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/SpriteBatch.h"
#include "platform/graphics/TurnedCopies.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class PictureLibrary;
class Sprite;
class Texture;

// Draws what one camera sees into its viewport: its background, the sprites (already in drawing
// order) on the layers its culling mask has, then the debug shapes.
class CameraRenderer {
 public:
  // A solid middle at least this large is copied apart from its blended rim: a copy call costs
  // about what blending this many pixels does.
  static constexpr int64_t kSplitCorePixels = 2048;

  CameraRenderer(SDL_Renderer* renderer, PictureLibrary& pictures, SpriteBatch& batch)
      : renderer_(renderer), pictures_(pictures), batch_(batch), turned_(renderer) {}

  // `cleared`: the screen was just cleared to this camera's background, so it need not fill.
  void Draw(const Camera& camera, Vec2 screen_size, const std::vector<Sprite*>& sprites,
            const DebugShapes& shapes, bool cleared = false);

 private:
  // The camera's mapping for one frame, in SDL's pixels (origin top left).
  struct View {
    PixelRect rect;  // origin lower left
    Vec2 center;     // the viewport's centre, origin lower left
    Vec2 eye;        // the camera's world position
    float pixels_per_unit = 0.0f;
    float screen_height = 0.0f;
    uint32_t culling_mask = 0;

    Vec2 ToSdl(Vec2 world) const {
      Vec2 pixel = center + (world - eye) * pixels_per_unit;
      return {pixel.x, screen_height - pixel.y};
    }
  };

  void DrawSprite(Sprite& sprite, const View& view);
  // The software renderer's way: at the raster's own size, turned and mirrored copies made once,
  // only the visible part, no blending where the picture is opaque. False when the sprite is drawn
  // too far from its raster's size for that, to be drawn the general way.
  struct Placement {
    float x = 0.0f;  // the drawn rectangle, SDL's pixels
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float pivot_u = 0.0f;  // the pivot as shares of the rectangle, from its top left
    float pivot_v = 0.0f;
  };
  bool DrawAtRasterSize(Texture& raster, const Placement& where, float rotation, int flips,
                        bool blend, Rgba8 tint);
  void DrawShape(const DebugShapes::Shape& shape, const View& view);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
  SpriteBatch& batch_;
  TurnedCopies turned_;
};

}  // namespace engine
