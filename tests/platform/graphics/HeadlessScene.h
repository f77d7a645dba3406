#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Window.h"

namespace engine {
inline void PrintTo(const Rgba8& c, std::ostream* out) {
  *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace graphics_test {

// A folder of tiny pictures written by the test; removed when the test ends.
class PictureFolder {
 public:
  PictureFolder();
  ~PictureFolder();
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& contents) const;
  // A rectangle filled with `fill` ("#ffffff"), `width` x `height` in its own pixels.
  void WriteSolid(const std::string& name, const std::string& fill, int width = 32,
                  int height = 32) const;

 private:
  std::string path_;
};

// A headless window, a runtime with the graphics system, and a folder of test pictures that the
// graphics system reads from. The window is made first, so it outlives the runtime.
struct HeadlessScene {
  explicit HeadlessScene(int width = 320, int height = 180);

  engine::Camera& AddCamera(engine::Vec2 position, float orthographic_size);
  engine::Sprite& AddSprite(const std::string& picture, engine::Vec2 position, float width);
  engine::Rgba8 Pixel(int x, int y) const { return window->ReadPixel(x, y); }
  void DrawFrame() { runtime->RunFrames(1); }

  PictureFolder pictures;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Graphics* graphics = nullptr;
};

// Each channel within `tolerance` of the expected value.
::testing::AssertionResult ColorNear(engine::Rgba8 actual, engine::Rgba8 expected,
                                     int tolerance = 2);

inline constexpr engine::Rgba8 kOpaqueBlack{0, 0, 0, 255};

}  // namespace graphics_test
