#pragma once

struct SDL_Texture;

namespace engine {

// Owns one texture of the window's renderer. The graphics system releases every texture it made
// before the renderer goes, so one still held elsewhere (in the resource cache, say) is then
// empty rather than dangling.
class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height)
      : texture_(texture), width_(width), height_(height) {}
  ~Texture() { Release(); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* get() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Release();

 private:
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
