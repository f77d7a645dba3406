#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Copies a texture into a new one once, off the screen: the new texture (same pixel format,
// `width` x `height`, cleared to transparent) is the renderer's target while this lives, and the
// source draws untinted and unblended. On going, it puts back the renderer's target and clip and
// the source's tint and blend mode, so the frame being drawn goes on as it was.
//
// Given a `reused` texture of the renderer made as a target of that size (an earlier Take's),
// it copies into that one instead of making a new one; Take then returns it.
class OffscreenCopy {
 public:
  OffscreenCopy(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                SDL_Texture* reused = nullptr);
  ~OffscreenCopy();
  OffscreenCopy(const OffscreenCopy&) = delete;
  OffscreenCopy& operator=(const OffscreenCopy&) = delete;

  // Whether the new texture was made (draw into it only then).
  bool made() const { return active_; }
  // The new texture, or nullptr when none could be made; blended when drawn. The caller owns it.
  SDL_Texture* Take();

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* source_;
  SDL_Texture* copy_ = nullptr;
  bool owned_ = true;  // copy_ was made here, and goes unless taken
  SDL_Texture* previous_target_ = nullptr;
  bool active_ = false;
  bool clipped_ = false;
  int clip_[4] = {0, 0, 0, 0};
  unsigned char tint_[4] = {255, 255, 255, 255};
  int blend_ = 0;
};

}  // namespace engine
