#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace engine {

namespace {

bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
  return a->sequence() < b->sequence();
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  canvases_.reserve(16);
  presses_.reserve(10);
}

UiSystem::~UiSystem() {
  for (Canvas* canvas : canvases_) canvas->system_ = nullptr;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  canvas.sequence_ = next_sequence_++;
  canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}

void UiSystem::MarkAllDirty() {
  for (Canvas* canvas : canvases_) canvas->MarkDirty();
}

void UiSystem::Layout(Vec2 screen, bool world_too) {
  if (!std::is_sorted(canvases_.begin(), canvases_.end(), DrawsBefore))
    std::sort(canvases_.begin(), canvases_.end(), DrawsBefore);
  for (Canvas* canvas : canvases_)
    if (world_too || canvas->mode == CanvasMode::kScreen) canvas->Layout(screen);
}

Button* UiSystem::ButtonAt(Vec2 pixel, Vec2 screen) {
  Layout(screen, true);
  return TopButtonAt(pixel);
}

void UiSystem::UpdateLayout(Vec2 screen) {
  Layout(screen, true);
}

Button* UiSystem::TopButtonAt(Vec2 pixel) const {
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    const std::vector<Widget*>& widgets = (*canvas)->widgets_;
    for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
      if (!(*widget)->raycast_target || !(*widget)->screen_rect().Contains(pixel)) continue;
      // The topmost target decides: its own button, or the nearest button it lies on.
      for (SceneObject* object = &(*widget)->object(); object; object = object->parent()) {
        if (auto* button = object->GetComponent<Button>()) return button;
        if (object->GetComponent<Canvas>()) break;
      }
      return nullptr;
    }
  }
  return nullptr;
}

Input* UiSystem::FindInput() {
  if (!input_) input_ = runtime_.FindSystem<Input>();
  return input_;
}

void UiSystem::PollInput() {
  Input* input = FindInput();
  if (!input) return;
  input_poll_seen_ = input->poll_count();
  // Every update brings the screen canvases up to date, drawn or not: what a touch or a test
  // finds where is never older than the last update. World canvases move with their objects,
  // so only a touch that may meet one of their buttons lays them out: one that begins, or one
  // that holds a button down (a swipe across the field between does not).
  bool touched = !input->touches().empty() || !presses_.empty();
  bool may_press = !presses_.empty() || std::any_of(input->touches().begin(),
                                                    input->touches().end(), [](const Touch& touch) {
                                                      return touch.phase == TouchPhase::kBegan;
                                                    });
  Layout(input->screen_size(), may_press);
  if (touched) FollowTouches(*input);
}

void UiSystem::FollowTouches(const Input& input) {
  bool clicked = false;
  // Presses whose touch is gone (it ended unseen) let go.
  std::erase_if(presses_, [&](Press& press) {
    if (input.FindTouch(press.touch)) return false;
    if (press.button) press.button->set_pressed(false);
    return true;
  });

  for (const Touch& touch : input.touches()) {
    if (touch.phase == TouchPhase::kBegan) {
      // A click before may have changed the screen, or removed widgets the lists hold.
      if (clicked) Layout(input.screen_size(), true);
      Button* button = TopButtonAt(touch.position);
      if (button && button->active() && button->interactable) {
        button->set_pressed(true);
        presses_.push_back({touch.id, HandleOf(button)});
      }
      continue;
    }
    auto press = std::find_if(presses_.begin(), presses_.end(),
                              [&](const Press& p) { return p.touch == touch.id; });
    if (press == presses_.end()) continue;
    Button* button = press->button.get();
    bool inside = button && button->screen_rect().Contains(touch.position);
    if (!touch.ended_or_canceled()) {
      if (button) button->set_pressed(inside);  // the pressed look only while on it
      continue;
    }
    presses_.erase(press);
    if (!button) continue;
    button->set_pressed(false);
    if (touch.phase == TouchPhase::kEnded && inside) {
      button->Click();
      clicked = true;
    }
  }
}

void UiSystem::EndFrame() {
  // Presses read the touches in PollInput, so Input must poll first.
  if (input_ && input_->poll_count() != input_poll_seen_ && !order_warned_) {
    log::Warning("UiSystem was added before Input: button presses come a frame late");
    order_warned_ = true;
  }
}

void UiSystem::DrawScreen(DrawContext& context) {
  Vec2 screen = context.size();
  if (screen.x <= 0.0f || screen.y <= 0.0f) {
    if (!empty_screen_logged_) log::Error("UI: the screen has no size; nothing is drawn");
    empty_screen_logged_ = true;
    return;
  }
  Layout(screen, true);
  bool gui_drawn = false;
  for (Canvas* canvas : canvases_) {
    if (!gui_drawn && canvas->sort_order > gui_.sort_order) {
      DrawGui(context);
      gui_drawn = true;
    }
    for (Widget* widget : canvas->widgets_) widget->Draw(context);
  }
  if (!gui_drawn) DrawGui(context);
}

void UiSystem::DrawGui(DrawContext& context) {
  gui_.Begin(context, FindInput());
  runtime_.DispatchGui(gui_);
  gui_.End();
}

}  // namespace engine
