/*
 * Lays out the SVG files under the asset directory as a grid of labelled cells in a headless
 * window, runs the UI for two frames and saves the window's picture. The file list comes first
 * because its length decides the window's height. The runtime and its systems live in an inner
 * block, so they are gone before the screenshot is taken, while the window outlives them. The
 * result is 0 when the sheet was saved and 1 when the window did not open or the save failed.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/AssetDirectory.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace gatehold::app {

namespace {

constexpr int kColumns = 14;
constexpr float kCell = 170.0f;
constexpr float kLabel = 26.0f;

// Directory iteration has no fixed order, so the sort keeps the sheet's layout the same from run
// to run. A root that cannot be opened gives an empty list through the error code instead of
// throwing.
std::vector<std::string> Pictures(const std::filesystem::path& root) {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    if (entry.path().extension() != ".svg") continue;
    found.push_back(std::filesystem::relative(entry.path(), root).generic_string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int DrawGallery(const std::string& path) {
  std::vector<std::string> pictures = Pictures(engine::FindAssetDirectory());
  // Rounds up to whole rows: 15 pictures give (15 + 13) / 14 = 2, 14 give 1 and none give 0.
  int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
  int width = static_cast<int>(kColumns * kCell);
  int height = static_cast<int>(rows * (kCell + kLabel));
  engine::WindowOptions options;
  options.headless = true;
  options.width = width;
  // Without pictures the computed height is 0; the window is still asked for with one pixel.
  options.height = std::max(height, 1);
  std::unique_ptr<engine::Window> window = engine::Window::Open(options);
  if (!window) return 1;
  {
    engine::Runtime runtime;
    auto& graphics = runtime.AddSystem<engine::Graphics>(runtime, *window);
    auto& ui = runtime.AddSystem<engine::UiSystem>(runtime);
    graphics.AddScreenLayer(ui);
    engine::SceneObject& sheet = runtime.CreateObject("Gallery");
    auto& canvas = sheet.AddComponent<engine::Canvas>();
    canvas.reference_resolution = {static_cast<float>(width), static_cast<float>(height)};
    for (size_t i = 0; i < pictures.size(); ++i) {
      float x = static_cast<float>(i % kColumns) * kCell;
      // The first row gets the highest y and the last row gets 0: with two rows of 196 the height
      // is 392, so picture 0 stands at y 196 and picture 14 at y 0.
      float y =
          static_cast<float>(height) - static_cast<float>(i / kColumns + 1) * (kCell + kLabel);
      engine::SceneObject& cell = runtime.CreateObject(pictures[i], &sheet);
      auto& frame = cell.AddComponent<engine::RectTransform>();
      frame.set_point({0.0f, 0.0f});
      frame.set_offset({x, y});
      frame.set_size({kCell, kCell + kLabel});
      cell.AddComponent<engine::Image>("", engine::Color{0.93f, 0.9f, 0.84f, 1.0f});
      engine::SceneObject& picture = runtime.CreateObject("Picture", &cell);
      auto& inset = picture.AddComponent<engine::RectTransform>();
      inset.set_point({0.0f, 0.0f});
      inset.set_offset({6.0f, kLabel});
      // Leaves 6 units free on either side; the picture starts above the label at 26 and ends at
      // 186 of the cell's 196.
      inset.set_size({kCell - 12.0f, kCell - 10.0f});
      picture.AddComponent<engine::Image>(pictures[i]).preserve_aspect = true;
      engine::SceneObject& label = runtime.CreateObject("Label", &cell);
      auto& line = label.AddComponent<engine::RectTransform>();
      line.set_point({0.0f, 0.0f});
      line.set_size({kCell, kLabel});
      label.AddComponent<engine::Text>(pictures[i], 11.0f, engine::Color{0.1f, 0.1f, 0.1f, 1.0f});
    }
    runtime.RunFrames(2);
    graphics.RemoveScreenLayer(ui);
  }
  bool saved = window->SaveScreenshot(path);
  if (saved) engine::log::Info("Drew {} pictures into {}", pictures.size(), path);
  return saved ? 0 : 1;
}

}  // namespace gatehold::app
