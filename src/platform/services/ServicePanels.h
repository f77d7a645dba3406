#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"
#include "platform/services/ServiceFiles.h"

namespace engine {

class Runtime;
class SceneObject;

// The look of the game-services panels: the game hands in its own pictures and colours so that
// the account's screens sit in its art. Sizes are pixels of the 1280 x 720 canvas.
struct ServicePanelStyle {
  std::string panel_picture;   // empty: plain rectangles of panel_color
  std::string button_picture;  // empty: plain rectangles
  std::string close_picture;
  std::string delete_picture;  // empty: the close picture
  Color panel_color{0.95f, 0.9f, 0.75f, 1.0f};
  Color ink{0.12f, 0.09f, 0.07f, 1.0f};
  Color button_text{1.0f, 1.0f, 1.0f, 1.0f};
  Color shade{0.0f, 0.0f, 0.0f, 0.55f};
  Color highlight{0.55f, 0.35f, 0.05f, 1.0f};
  float title_size = 46.0f;
  float text_size = 28.0f;
};

// The panels are screen canvases above everything else; their shade catches every touch, so
// nothing behind a panel can be pressed while it shows. Each returns the panel's root object,
// which the caller removes when it is done with it.

SceneObject& BuildSignInPanel(Runtime& runtime, const ServicePanelStyle& style,
                              std::string_view player, std::function<void(bool accepted)> answer);

struct SavedGameRow {
  std::string description;
  int64_t played_seconds = 0;
};
struct SavedGamePanelActions {
  std::function<void(int row)> select;
  std::function<void(int row)> remove;  // null: deleting is not offered
  std::function<void()> create;         // null: creating is not offered
  std::function<void()> close;
};
SceneObject& BuildSavedGamePanel(Runtime& runtime, const ServicePanelStyle& style,
                                 std::string_view title, const std::vector<SavedGameRow>& rows,
                                 const SavedGamePanelActions& actions);

SceneObject& BuildLeaderboardPanel(Runtime& runtime, const ServicePanelStyle& style,
                                   std::string_view title, const std::vector<ScoreEntry>& scores,
                                   std::string_view player, std::function<void()> close);

// "1:05:09", "4:10": hours only when there are any.
std::string PlayedTimeText(int64_t seconds);

}  // namespace engine
