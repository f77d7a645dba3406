#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec2.h"
#include "platform/graphics/Rgba8.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// Gathers pictures drawn one after another into runs that share a texture, and draws each run
// with one geometry call. The order of what is drawn stays as it was given: a picture of another
// texture ends the run, and so must anything drawn past the batch (fills, text, a clip change),
// which flushes it first. Its buffers keep their size from frame to frame.
class SpriteBatch {
 public:
  // Where a picture goes, in the renderer's pixels (origin top left): the rectangle it fills
  // unturned, and a turn by `degrees` clockwise about `pivot` (from the rectangle's top left),
  // as SDL's own copy turns it; mirroring happens within the rectangle, before the turn.
  struct Placement {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float degrees = 0.0f;
    Vec2 pivot;
    bool flip_x = false;
    bool flip_y = false;
  };

  explicit SpriteBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Whether drawers send their pictures here or copy each one by itself.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);

  // `texture` (its region) drawn with `tint` where `placement` says. Only the part of the
  // picture with anything in it (and a pixel round it, which smooth scaling reads) is sent: the
  // transparent rest would change no pixel and cost as much to fill. An opaque picture drawn
  // untinted in alpha is not blended: blending would give the same pixels at a higher cost.
  void Add(const Texture& texture, const Placement& placement, Rgba8 tint);
  // Draws the run gathered so far.
  void Flush();

  // Geometry calls made since the start.
  unsigned long long draw_calls() const { return draw_calls_; }

 private:
  struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Rgba8 color;
    float u = 0.0f;
    float v = 0.0f;
  };

  SDL_Renderer* renderer_;
  bool enabled_ = false;
  SDL_Texture* texture_ = nullptr;  // of the run gathered
  bool blend_ = true;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;  // two triangles a quad, made once for as many as were ever drawn
  unsigned long long draw_calls_ = 0;
};

}  // namespace engine
