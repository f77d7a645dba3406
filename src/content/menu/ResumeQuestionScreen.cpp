#include "content/menu/ResumeQuestionScreen.h"

#include <memory>

#include "content/Ui.h"

namespace gatehold::content::menu {

namespace {
// Above every screen of the menu, so nothing under it takes a touch while it asks.
constexpr int kSortOrder = 20;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
}  // namespace

void BuildResumeQuestion(engine::Runtime& runtime, std::function<void(bool)> answer) {
  engine::SceneObject& canvas = ui::ScreenCanvas(runtime, "ResumeQuestion", kSortOrder);
  engine::SceneObject& shade = runtime.CreateObject("Shade", &canvas);
  shade.AddComponent<engine::RectTransform>().Stretch();
  shade.AddComponent<engine::Image>(std::string(), kDim);

  engine::SceneObject& board = ui::Place(runtime, shade, "Board", {0.5f, 0.5f}, {0, 0}, {640, 380});
  board.AddComponent<engine::Image>("ui/panel.svg").raycast_target = false;
  ui::Label(runtime, board, "Title", {0.5f, 0.5f}, {0, 110}, {600, 64}, "Resume battle", 52.0f,
            ui::kInk);
  ui::Label(runtime, board, "Why", {0.5f, 0.5f}, {0, 30}, {600, 44},
            "The last game ended during a battle.", 26.0f, ui::kInk);

  // One answer only, however fast the presses come. The buttons live under the canvas, so the
  // canvas outlives their handlers.
  auto given = std::make_shared<bool>(false);
  auto give = [&canvas, given, answer](bool resume) {
    if (*given) return;
    *given = true;
    canvas.SetActive(false);
    answer(resume);
  };
  engine::Button& yes = ui::ButtonWith(runtime, board, "Yes", {0.5f, 0.5f}, {-130, -90}, {220, 90},
                                       "ui/button.svg", "Yes");
  engine::Button& no = ui::ButtonWith(runtime, board, "No", {0.5f, 0.5f}, {130, -90}, {220, 90},
                                      "ui/button.svg", "No");
  yes.font_size = no.font_size = 40.0f;
  yes.AddClickHandler([give] { give(true); });
  no.AddClickHandler([give] { give(false); });
}

}  // namespace gatehold::content::menu
