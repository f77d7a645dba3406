/*
 * Builds the small world the graphics tests draw in: a temporary folder of generated SVG pictures,
 * a headless window, and a runtime whose graphics system reads from that folder. Tests write
 * pictures, add cameras and sprites, draw a frame and compare pixels within a tolerance.
 */
#include "platform/graphics/HeadlessScene.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace graphics_test {

PictureFolder::PictureFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gatehold-pictures-XXXXXX");
  // mkdtemp replaces the X's in place, so it needs a writable buffer. On failure it returns null
  // and path_ stays empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

PictureFolder::~PictureFolder() {
  // With an error code remove_all reports failure instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void PictureFolder::Write(const std::string& name, const std::string& contents) const {
  std::filesystem::path file = std::filesystem::path(path_) / name;
  // The name may contain subfolders, so they are made first. The temporary stream below closes the
  // file at the end of its statement, so it can be read at once.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

void PictureFolder::WriteSolid(const std::string& name, const std::string& fill, int width,
                               int height) const {
  // The viewBox has the same numbers as the size, so one SVG unit is one pixel and the rectangle
  // fills the picture.
  std::string w = std::to_string(width);
  std::string h = std::to_string(height);
  Write(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                  "\" viewBox=\"0 0 " + w + " " + h + "\"><rect x=\"0\" y=\"0\" width=\"" + w +
                  "\" height=\"" + h + "\" fill=\"" + fill + "\"/></svg>");
}

HeadlessScene::HeadlessScene(int width, int height) {
  engine::WindowOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  window = engine::Window::Open(options);
  runtime = std::make_unique<engine::Runtime>();
  // Without a window there is still a runtime, but graphics stays null, which tests can check.
  if (!window) return;
  graphics = &runtime->AddSystem<engine::Graphics>(*runtime, *window);
  graphics->SetAssetDirectory(pictures.path());
}

engine::Camera& HeadlessScene::AddCamera(engine::Vec2 position, float orthographic_size) {
  engine::SceneObject& object = runtime->CreateObject("Camera");
  object.set_position(position);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.orthographic_size = orthographic_size;
  return camera;
}

engine::Sprite& HeadlessScene::AddSprite(const std::string& picture, engine::Vec2 position,
                                         float width) {
  engine::SceneObject& object = runtime->CreateObject(picture);
  object.set_position(position);
  return object.AddComponent<engine::Sprite>(picture, width);
}

::testing::AssertionResult ColorNear(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance) {
  auto near = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
      near(actual.a, expected.a))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << ::testing::PrintToString(actual) << ", expected "
         << ::testing::PrintToString(expected) << " (within " << tolerance << ")";
}

}  // namespace graphics_test
