#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec2.h"
#include "platform/graphics/DebugShapes.h"
#include "platform/graphics/DrawContext.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class PictureLibrary;
class Sprite;

// Draws what one camera sees into its viewport: its background, the sprites (already in drawing
// order) on the layers its culling mask has, then the debug shapes.
class CameraRenderer {
 public:
  CameraRenderer(SDL_Renderer* renderer, PictureLibrary& pictures)
      : renderer_(renderer), pictures_(pictures) {}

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
  void DrawShape(const DebugShapes::Shape& shape, const View& view);

  SDL_Renderer* renderer_;
  PictureLibrary& pictures_;
};

}  // namespace engine
