#pragma once

#include <vector>

struct SDL_Texture;

namespace engine {

// One texture of the picture atlas, shared by the pictures placed on it: it goes with the last of
// them, or earlier when the atlas releases it because the renderer is going.
class AtlasPage {
 public:
  AtlasPage(SDL_Texture* texture, int side) : texture_(texture), side_(side) {}
  ~AtlasPage() { Release(); }
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;

  SDL_Texture* get() const { return texture_; }
  int side() const { return side_; }
  void Release();

 private:
  friend class PictureAtlas;
  struct Shelf {
    int y = 0;
    int height = 0;
    int used_width = 0;
  };

  SDL_Texture* texture_ = nullptr;
  int side_ = 0;
  bool open_ = true;  // takes new pictures
  std::vector<Shelf> shelves_;
  int next_shelf_y_ = 0;
};

}  // namespace engine
