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
  // The corners of a drawn picture in the renderer's pixels (origin top left), clockwise from
  // the one its top left texel goes to.
  struct Quad {
    Vec2 top_left;
    Vec2 top_right;
    Vec2 bottom_right;
    Vec2 bottom_left;
  };

  explicit SpriteBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Whether drawers send their pictures here or copy each one by itself.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) {
    Flush();
    enabled_ = enabled;
  }

  // `texture` (its region) drawn blended over `quad` with `tint`, mirrored as asked.
  void Add(const Texture& texture, const Quad& quad, Rgba8 tint, bool flip_x, bool flip_y);
  // An axis-aligned rectangle at x, y (top left) of width x height, turned by `degrees`
  // clockwise about `pivot` (relative to its top left), as SDL's own copy would turn it.
  static Quad Turned(float x, float y, float width, float height, float degrees, Vec2 pivot);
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
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;  // two triangles a quad, made once for as many as were ever drawn
  unsigned long long draw_calls_ = 0;
};

}  // namespace engine
