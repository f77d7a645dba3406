#include "app/AutoplayBot.h"

#include <cmath>
#include <limits>

#include "app/BotTargets.h"
#include "game/combat/EventManager.h"
#include "game/combat/Shoot.h"
#include "game/combat/TrajectoryModel.h"
#include "game/combat/Weapon.h"
#include "game/combat/WeaponPoolManager.h"
#include "game/enemies/Enemy.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"

namespace gatehold::app {

namespace {

// Where the bot's finger goes down: well inside the aiming area, low on the left.
constexpr engine::Vec2 kSwipeStartFraction{0.30f, 0.22f};
constexpr int kSwipeFrames = 4;           // a quick flick: well under the 0.8 s limit
constexpr double kThrowPause = 0.25;      // game seconds between throws
constexpr float kStaminaReserve = 24.0f;  // keep enough for one more throw than the last

// The buttons the bot presses when they show, by the object that shows them.
struct ButtonPath {
  const char* panel;
  const char* button;
};
constexpr ButtonPath kButtons[] = {{"TutorialPanel", "Close"}};

struct Target {
  engine::Vec2 position;
  float speed = 0.0f;   // leftwards, while it walks
  float stop_x = 0.0f;  // where its walk ends
};

// The point to hit, less the body's middle that the aim adds back (see BotTargets.h).
std::optional<Target> MostThreatening(engine::Runtime& runtime) {
  std::optional<BotTarget> choice = ChooseTarget(runtime);
  if (!choice) return {};
  engine::Vec2 middle{0.0f, 0.6f};
  return Target{choice->aim - middle, choice->speed, choice->stop_x};
}

engine::Vec2 Predict(const Target& target, float seconds) {
  float x = std::max(target.stop_x, target.position.x - target.speed * seconds);
  return {x, target.position.y};
}

}  // namespace

void AutoplayBot::PollInput() {
  auto* input = runtime_.FindSystem<engine::Input>();
  if (!input) return;
  if (gesture_) {
    Advance(*input);
    return;
  }
  if (PressButtons(*input)) return;
  if (!ReadyToThrow()) return;
  engine::SceneObject* hero = runtime_.FindWithTag("Player");
  if (!hero) return;
  std::optional<engine::Vec2> swipe = AimSwipe(*hero);
  if (!swipe) return;
  engine::Vec2 start{input->screen_width() * kSwipeStartFraction.x,
                     input->screen_height() * kSwipeStartFraction.y};
  gesture_ = Gesture{start, start + *swipe, 0, kSwipeFrames};
  next_throw_ = runtime_.clock().time() + kThrowPause;
  Advance(*input);
}

bool AutoplayBot::PressButtons(engine::Input& input) {
  for (const ButtonPath& path : kButtons) {
    engine::SceneObject* panel = runtime_.Find(path.panel);
    if (!panel) continue;
    engine::SceneObject* object = panel->FindChild(path.button);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->active() || button->screen_rect().width <= 0.0f) continue;
    engine::Vec2 centre = button->screen_rect().center();
    gesture_ = Gesture{centre, centre, 0, 2};
    Advance(input);
    return true;
  }
  return false;
}

bool AutoplayBot::ReadyToThrow() const {
  if (runtime_.clock().time_scale() <= 0.0f || runtime_.clock().time() < next_throw_) return false;
  if (Shoot::anim_play) return false;
  if (EventManager* events = EventManager::instance.get(); events && events->exhausted)
    return false;
  const Shoot* shooter = runtime_.FindObjectOfType<Shoot>();
  return shooter && shooter->stamina > kStaminaReserve;
}

std::optional<engine::Vec2> AutoplayBot::AimSwipe(engine::SceneObject& hero) {
  std::optional<Target> target = MostThreatening(runtime_);
  auto* shooter = hero.GetComponent<Shoot>();
  if (!target || !shooter || !shooter->weapon_system || !shooter->weaponPosition) return {};
  const Weapon* weapon = nullptr;
  for (const auto& member : shooter->weapon_system->weapon_list)
    if (member && (weapon = member->GetComponent<Weapon>())) break;
  if (!weapon || !weapon->me) return {};

  ThrowSetup setup;
  setup.power_table.fill(weapon->power);
  setup.body = {weapon->me->mass(), weapon->me->gravity_scale(), weapon->me->linear_drag()};
  setup.start = shooter->weaponPosition->position();
  if (auto* world = runtime_.FindSystem<engine::PhysicsWorld>()) setup.gravity = world->gravity();

  // Aim at the middle of the body; search angles and lengths, leading the target by the flight.
  float best_error = 0.6f;
  std::optional<engine::Vec2> best;
  for (float degrees = 5.0f; degrees <= 80.0f; degrees += 2.5f) {
    float radians = degrees * engine::kDegreesToRadians;
    for (float length = 45.0f; length <= 200.0f; length += 5.0f) {
      setup.swipe = {length * std::cos(radians), length * std::sin(radians)};
      TrajectoryModel model(setup);
      // Two rounds of leading: where the target will be when the throw gets there.
      engine::Vec2 aim = target->position + engine::Vec2{0.0f, 0.6f};
      std::optional<TrajectoryModel::Crossing> crossing;
      for (int round = 0; round < 2; ++round) {
        crossing = model.CrossingX(aim.x, 4.0f);
        if (!crossing) break;
        aim = Predict(*target, crossing->seconds) + engine::Vec2{0.0f, 0.6f};
      }
      if (!crossing) continue;
      float error = std::abs(crossing->point.y - aim.y);
      // Prefer flat, quick throws among those that hit.
      error += 0.05f * crossing->seconds;
      if (error < best_error) {
        best_error = error;
        best = setup.swipe;
      }
    }
  }
  return best;
}

void AutoplayBot::Advance(engine::Input& input) {
  Gesture& gesture = *gesture_;
  if (gesture.frame == 0) {
    input.InjectTouch(finger_, engine::TouchPhase::kBegan, gesture.from);
  } else if (gesture.frame < gesture.length) {
    float t = static_cast<float>(gesture.frame) / static_cast<float>(gesture.length);
    input.InjectTouch(finger_, engine::TouchPhase::kMoved,
                      engine::Lerp(gesture.from, gesture.to, t));
  } else {
    input.InjectTouch(finger_, engine::TouchPhase::kEnded, gesture.to);
    gesture_.reset();
    return;
  }
  ++gesture.frame;
}

}  // namespace gatehold::app
