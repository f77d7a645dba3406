#include "app/AutoplayBot.h"

#include <cmath>

#include "game/combat/EventManager.h"
#include "game/combat/HeroThrow.h"
#include "game/combat/Shoot.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace gatehold::app {

namespace {

// Where the bot's finger goes down: well inside the aiming area, low on the left.
constexpr engine::Vec2 kSwipeStartFraction{0.30f, 0.22f};
constexpr int kSwipeFrames = 4;           // a quick flick: well under the 0.8 s limit
constexpr double kThrowPause = 0.25;      // game seconds between throws
constexpr float kStaminaReserve = 24.0f;  // keep enough for one more throw than the last
// When no throw reaches any enemy, the bot looks again after this many game seconds.
constexpr double kNoThrowBackOff = 0.1;
// From the swipe's first frame to the projectile's release: the flick itself, then the throw
// animation up to its release point.
constexpr float kReleaseLead = kSwipeFrames / 60.0f + 0.08f + 1.0f / 60.0f;

// The buttons the bot presses when they show, by the object that shows them.
struct ButtonPath {
  const char* panel;
  const char* button;
};
constexpr ButtonPath kButtons[] = {{"TutorialPanel", "Close"}};

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime) : runtime_(runtime) {
  for (const ButtonPath& path : kButtons) panels_.emplace_back(path.panel);
}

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
  const Shoot* shooter = hero ? hero->GetComponent<Shoot>() : nullptr;
  if (!shooter || shooter->stamina <= kStaminaReserve) return;
  std::optional<engine::Vec2> swipe = AimSwipe(*hero);
  if (!swipe) {
    next_throw_ = runtime_.clock().time() + kNoThrowBackOff;
    return;
  }
  engine::Vec2 start{input->screen_width() * kSwipeStartFraction.x,
                     input->screen_height() * kSwipeStartFraction.y};
  // The swipe is in the points the input measures; the finger moves in drawing pixels.
  gesture_ = Gesture{start, start + input->PixelsFromPoints(*swipe), 0, kSwipeFrames};
  next_throw_ = runtime_.clock().time() + kThrowPause;
  Advance(*input);
}

bool AutoplayBot::PressButtons(engine::Input& input) {
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    const ButtonPath& path = kButtons[i];
    engine::SceneObject* panel = panels_[i].Active(runtime_);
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
  if (Shoot::Of(runtime_).anim_play) return false;
  EventManager* events = EventManager::Of(runtime_).instance.get();
  return !events || !events->exhausted;
}

const ThrowTable* AutoplayBot::TableFor(engine::SceneObject& hero) {
  auto* shooter = hero.GetComponent<Shoot>();
  std::optional<ThrowSetup> setup = shooter ? HeroThrowSetup(runtime_, *shooter) : std::nullopt;
  if (!setup) return nullptr;
  if (!table_ || !table_->Matches(*setup)) table_ = std::make_unique<ThrowTable>(*setup);
  return table_.get();
}

std::optional<engine::Vec2> AutoplayBot::AimSwipe(engine::SceneObject& hero) {
  const ThrowTable* table = TableFor(hero);
  if (!table) return {};
  targets_.Choose(runtime_);
  for (const MovingTarget& target : targets_.targets())
    if (auto aim = table->AimAt(target, kReleaseLead)) return aim->swipe;
  return {};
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
