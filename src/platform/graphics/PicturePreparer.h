#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Vec2.h"

namespace engine {

class Camera;
class PictureLibrary;
class Runtime;
class Sprite;

// Rasterises the pictures of a new scene's sprites before they show: those of objects still
// hidden too (pool members, screens not yet open), at the size the first camera would draw them.
// It works a slice of time each draw, from the scene's second draw on (the first one shows as
// soon as it can), so the load screen and the gate, which hold the game still, pay for it rather
// than the first frames of play. They are ordered all at once (see PictureLibrary::Prefetch) and
// taken in turn, so that they are made side by side.
//
// The scene's first draw, the start's above all, waits for the pictures of every sprite it
// shows: those are ordered together before it draws, so that they are rasterised side by side.
class PicturePreparer {
 public:
  static constexpr double kMillisecondsPerDraw = 6.0;

  // A scene was loaded: its sprites are to be prepared.
  void SceneChanged() {
    pending_ = true;
    first_draw_ = true;
    first_draw_ordered_ = false;
  }
  bool busy() const { return pending_ || next_ < sprites_.size(); }

  // Before a scene's first draw: has the rasters of the shown sprites of `drawn` made ahead.
  void OrderFirstDraw(const std::vector<Sprite*>& drawn, PictureLibrary& pictures,
                      const Camera* camera, Vec2 screen);

  // Prepares pictures until the slice is spent or all are done.
  void Prepare(Runtime& runtime, PictureLibrary& pictures, const Camera* camera, Vec2 screen);

 private:
  bool pending_ = false;
  bool first_draw_ = false;
  bool first_draw_ordered_ = false;  // the program's first draw is a scene's first too
  std::vector<Handle<Sprite>> sprites_;
  size_t next_ = 0;
};

}  // namespace engine
