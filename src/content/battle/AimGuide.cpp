#include "content/battle/AimGuide.h"

#include <algorithm>

#include "content/Layout.h"
#include "game/combat/EventManager.h"
#include "game/combat/HeroThrow.h"
#include "game/combat/Shoot.h"
#include "game/core/GameOptions.h"
#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"

namespace gatehold::content {

namespace {

// Under the interface's buttons and panels, over the world.
constexpr int kLayerOrder = -1;
constexpr int kMostDots = static_cast<int>(AimGuide::kMaxFlightSeconds / AimGuide::kDotSeconds) + 2;
constexpr engine::Color kDot{1.0f, 0.97f, 0.85f, 0.95f};
constexpr engine::Color kOutline{0.16f, 0.12f, 0.09f, 0.8f};
constexpr float kFadedAlpha = 0.3f;

engine::Color Faded(engine::Color color, bool faded) {
  if (faded) color.a *= kFadedAlpha;
  return color;
}

}  // namespace

AimGuide::AimGuide(engine::Runtime& runtime) : runtime_(runtime) {
  arc_.dots.reserve(kMostDots + 1);  // and the landing
  // The graphics, found here, was added before this system, so it goes first as the runtime
  // ends: there is no layer to take off again.
  if (auto* graphics = runtime.FindSystem<engine::Graphics>())
    graphics->AddScreenLayer(*this, kLayerOrder);
}

void AimGuide::SceneUnloaded() {
  followed_touch_ = -1;
  shooter_.reset();
  camera_.reset();
}

void AimGuide::FollowTouch(int touch_id, engine::Vec2 start) {
  if (touch_id == followed_touch_ && start == followed_start_) return;
  followed_touch_ = touch_id;
  followed_start_ = start;
  enabled_ = GameOptions::AimGuideShown(runtime_.preferences());
  if (!shooter_)
    if (engine::SceneObject* hero = runtime_.FindWithTag("Player"))
      if (auto* shoot = hero->GetComponent<Shoot>()) shooter_ = engine::HandleOf(*shoot);
  if (!camera_)
    if (engine::SceneObject* object = runtime_.Find("Main Camera"))
      if (auto* camera = object->GetComponent<engine::Camera>())
        camera_ = engine::HandleOf(*camera);
}

const AimGuide::Arc& AimGuide::Refresh() {
  arc_.shown = false;
  arc_.dots.clear();
  EventManager* manager = EventManager::Of(runtime_).instance.get();
  auto* input = runtime_.FindSystem<engine::Input>();
  if (!manager || !input || input->touch_count() == 0) return arc_;
  if (!(runtime_.clock().time_scale() > 0.0f)) return arc_;
  const engine::Touch& touch = input->GetTouch(0);
  if (touch.ended_or_canceled()) return arc_;
  engine::Vec2 start = input->PointsFromPixels(touch.start_position);
  if (!manager->InAimingArea(start)) return arc_;
  FollowTouch(touch.id, touch.start_position);
  if (!enabled_ || !shooter_) return arc_;
  std::optional<ThrowSetup> setup = HeroThrowSetup(runtime_, *shooter_);
  if (!setup) return arc_;

  // As the release would measure it: from where the input saw the press, and held at least as
  // long as the game clock says (a finger that rests sends no events).
  setup->swipe =
      manager->SwipeVector(manager->fingerStartPos, input->PointsFromPixels(touch.position));
  float held = std::max(manager->HeldSeconds(touch),
                        static_cast<float>(runtime_.clock().time()) - manager->fingerStartTime);
  arc_.refused = !manager->WouldThrow(setup->swipe, held);

  TrajectoryModel model(*setup);
  for (int dot = 0; dot < kMostDots; ++dot) {
    float seconds = static_cast<float>(dot) * kDotSeconds;
    engine::Vec2 at = model.PositionAt(seconds);
    if (at.y < layout::kGroundY || at.x > kRightEdge || seconds > kMaxFlightSeconds) break;
    arc_.dots.push_back(at);
  }
  if (auto landing = model.LandingAt(layout::kGroundY, kMaxFlightSeconds);
      landing && landing->point.x <= kRightEdge) {
    arc_.dots.push_back(landing->point);
  }
  arc_.landing = arc_.dots.empty() ? setup->start : arc_.dots.back();
  arc_.shown = !arc_.dots.empty();
  return arc_;
}

void AimGuide::DrawScreen(engine::DrawContext& context) {
  const Arc& arc = Refresh();
  if (!arc.shown || !camera_) return;
  float side = std::max(3.0f, kDotUnits * camera_->pixels_per_unit());
  float border = std::max(1.0f, 0.2f * side);
  for (size_t i = 0; i < arc.dots.size(); ++i) {
    engine::Vec2 at = camera_->WorldToScreen(arc.dots[i]);
    // The landing dot is larger, so the eye finds where the throw comes down.
    float size = i + 1 == arc.dots.size() ? 1.8f * side : side;
    context.FillRect({at.x - 0.5f * size - border, at.y - 0.5f * size - border, size + 2 * border,
                      size + 2 * border},
                     Faded(kOutline, arc.refused));
    context.FillRect({at.x - 0.5f * size, at.y - 0.5f * size, size, size},
                     Faded(kDot, arc.refused));
  }
}

}  // namespace gatehold::content
