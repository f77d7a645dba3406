/*
 * Redirects drawing into a target texture for as long as the object lives, so that a source
 * texture can be copied into it unchanged. The constructor picks or creates the target, saves the
 * renderer's target and clip and the source's tint and blend mode, then sets neutral ones. Take
 * hands the copy out, and the destructor puts the saved state back.
 */
#include "platform/graphics/OffscreenCopy.h"

#include <SDL.h>

namespace engine {

namespace {

// Whether `texture` can take a copy of `source` at `width` x `height` as a new one would.
bool Fits(SDL_Texture* texture, SDL_Texture* source, int width, int height) {
  Uint32 format = 0;
  int access = 0;
  int w = 0;
  int h = 0;
  Uint32 source_format = 0;
  return texture && SDL_QueryTexture(texture, &format, &access, &w, &h) == 0 &&
         SDL_QueryTexture(source, &source_format, nullptr, nullptr, nullptr) == 0 &&
         access == SDL_TEXTUREACCESS_TARGET && w == width && h == height && format == source_format;
}

}  // namespace

OffscreenCopy::OffscreenCopy(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                             SDL_Texture* reused)
    : renderer_(renderer), source_(source) {
  if (Fits(reused, source, width, height)) {
    copy_ = reused;
    // A reused texture stays the caller's, so the destructor must not destroy it.
    owned_ = false;
  } else {
    // Stays in force as the fallback when the source's format cannot be queried.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source_, &format, nullptr, nullptr, nullptr);
    copy_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
  }
  // Nothing has been changed yet, so active_ is left unset and the destructor restores nothing;
  // Take then returns null.
  if (!copy_) return;
  active_ = true;
  previous_target_ = SDL_GetRenderTarget(renderer_);
  clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_Rect clip{};
  if (clipped_) SDL_RenderGetClipRect(renderer_, &clip);
  clip_[0] = clip.x;
  clip_[1] = clip.y;
  clip_[2] = clip.w;
  clip_[3] = clip.h;
  SDL_GetTextureColorMod(source_, &tint_[0], &tint_[1], &tint_[2]);
  SDL_GetTextureAlphaMod(source_, &tint_[3]);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source_, &blend);
  blend_ = static_cast<int>(blend);

  SDL_SetRenderTarget(renderer_, copy_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // With full tint and no blending the source's pixels arrive as they are, alpha included.
  // Otherwise its tint would be baked into the copy and could be applied again when the copy is
  // drawn.
  SDL_SetTextureColorMod(source_, 255, 255, 255);
  SDL_SetTextureAlphaMod(source_, 255);
  SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
}

OffscreenCopy::~OffscreenCopy() {
  if (active_) {
    // The target goes back first, because the clip rectangle is set for the current target.
    SDL_SetRenderTarget(renderer_, previous_target_);
    if (clipped_) {
      SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    SDL_SetTextureColorMod(source_, tint_[0], tint_[1], tint_[2]);
    SDL_SetTextureAlphaMod(source_, tint_[3]);
    SDL_SetTextureBlendMode(source_, static_cast<SDL_BlendMode>(blend_));
  }
  if (copy_ && owned_) SDL_DestroyTexture(copy_);
}

SDL_Texture* OffscreenCopy::Take() {
  SDL_Texture* copy = copy_;
  if (copy) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  // Clearing the pointer passes the texture to the caller: the destructor no longer destroys it
  // but still restores the state.
  copy_ = nullptr;
  return copy;
}

}  // namespace engine
