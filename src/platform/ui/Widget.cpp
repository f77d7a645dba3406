#include "platform/ui/Widget.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/Task.h"

namespace engine {

namespace {

// Game time is summed frame by frame; this absorbs the rounding of that sum so that a fade of
// one second ends after one second of frames.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Widget::~Widget() {
  // Its canvas holds it in its list of widgets until it lays out again.
  canvas_.MarkDirty();
}

void Widget::OnActivated() {
  canvas_.Follow(object());
}

void Widget::OnDeactivated() {
  canvas_.MarkDirty();
}

void Widget::OnParentChanged() {
  canvas_.Follow(object());
}

void Widget::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void Widget::CrossFadeAlpha(float target, float seconds) {
  target = std::clamp(target, 0.0f, 1.0f);
  StopTask(kFadeTask);
  if (!active() || seconds <= 0.0f) {
    alpha_ = target;
    return;
  }
  StartTask(kFadeTask, Fade(alpha_, target, runtime().clock().time(), seconds));
}

Task Widget::Fade(float from, float to, double start, float seconds) {
  while (true) {
    double elapsed = runtime().clock().time() - start;
    if (elapsed + kTimeTolerance >= seconds) {
      alpha_ = to;  // exactly: callers wait for the alpha to read 0
      co_return;
    }
    alpha_ = from + (to - from) * static_cast<float>(elapsed / seconds);
    co_await NextFrame{};
  }
}

}  // namespace engine
