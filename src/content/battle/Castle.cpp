/*
 * Builds the seven castle pictures and the object that animates the castle's fall. The levels
 * stand under one root, all inactive, while the collapse is a separate object at the same place,
 * also inactive. Its animator draws each frame through a function that finds the dust and rubble
 * by child name, and timed events name the operations that hide things and end the run. The
 * drawing and the events share the same time constants, so the swap from castle to rubble stays in
 * step with the dust.
 */
#include "content/battle/Castle.h"

#include <memory>
#include <string>

#include "content/Layout.h"
#include "game/core/CastleDestroyer.h"
#include "game/core/CastleLoader.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Moves.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

constexpr int kCastleLayer = 0;
constexpr int kEffectLayer = 40;

// The collapse: dust rises, the castle is hidden under it, the rubble settles, and the run
// ends when the dust has cleared.
constexpr float kDestroySeconds = 3.0f;
// Also the moment the dust's fade-in ends and the rubble appears, so changing it moves all three
// together.
constexpr float kHideCastleAt = 0.9f;
constexpr float kHideHeroAt = 1.4f;

// Works out the whole pose from the frame's time and keeps no state between calls; a missing child
// is skipped.
void ShowCollapse(const engine::AnimationFrame& frame) {
  engine::SceneObject* dust = frame.object.FindChild("Dust");
  engine::SceneObject* rubble = frame.object.FindChild("Rubble");
  float t = frame.time;
  if (dust) {
    // The dust's scale goes from 1.6 to 2.56 over the collapse. Only the shake's x is used, since
    // y carries the steady rise from 1.2 to 1.6.
    float grow = 1.0f + 0.6f * frame.normalized_time;
    dust->set_local_scale({grow * 1.6f, grow * 1.6f});
    dust->set_local_position({engine::moves::Shake({}, t, 0.15f, 9.0f, kDestroySeconds).position.x,
                              1.2f + 0.4f * frame.normalized_time});
    if (auto* sprite = dust->GetComponent<engine::Sprite>())
      sprite->color.a = t < kHideCastleAt ? engine::moves::Fade(0.0f, 1.0f, t / kHideCastleAt)
                                          : engine::moves::Fade(1.0f, 0.0f, frame.normalized_time);
  }
  if (rubble) {
    if (auto* sprite = rubble->GetComponent<engine::Sprite>()) sprite->visible = t >= kHideCastleAt;
    // Takes half a second from the rubble's appearance: at 1.15 s settle is 0.5 and the height 0.8
    // of full. The clamp holds it at 0.6 before and 1.0 after.
    float settle = std::min(1.0f, std::max(0.0f, (t - kHideCastleAt) / 0.5f));
    rubble->set_local_scale({1.0f, 0.6f + 0.4f * settle});
  }
}

std::shared_ptr<const engine::AnimatorController> CollapseController() {
  engine::AnimationState collapse;
  collapse.name = "Collapse";
  collapse.length = kDestroySeconds;
  collapse.loop = false;
  collapse.next = "Collapsed";
  collapse.events = {
      {kHideCastleAt, "HideCastle"}, {kHideHeroAt, "HideHeroEnemy"}, {kDestroySeconds, "Destroy"}};
  collapse.show = ShowCollapse;
  // Loops with no events of its own, so the three above are not repeated while it plays.
  engine::AnimationState collapsed;
  collapsed.name = "Collapsed";
  collapsed.length = 1.0f;
  collapsed.loop = true;
  engine::AnimationLayer layer;
  layer.name = "Base";
  layer.states = {collapse, collapsed};
  layer.entry = "Collapse";
  return std::make_shared<const engine::AnimatorController>(
      std::vector<engine::AnimationLayer>{layer}, "CastleCollapse");
}

}  // namespace

CastleObjects BuildCastle(engine::Runtime& runtime) {
  CastleObjects castle;
  castle.root = &runtime.CreateObject("Castle");
  castle.root->set_position(layout::kCastle);
  for (int level = 0; level < 7; ++level) {
    engine::SceneObject& object =
        runtime.CreateObject("Castle_" + std::to_string(level), castle.root);
    // Only the castle of the hero's level is ever shown, so only its picture is loaded.
    auto& sprite = object.AddComponent<engine::Sprite>("", layout::kCastleSize);
    sprite.pivot = {0.5f, 0.0f};
    sprite.sorting_layer = kCastleLayer;
    auto& loader = object.AddComponent<CastleLoader>();
    loader.me = engine::HandleOf(sprite);
    loader.path = "castles/castle_" + std::to_string(level) + ".svg";
    object.SetActive(false);
    castle.levels[level] = &object;
  }

  // Not a child of the castle's root: hiding that root must leave the dust and rubble showing.
  engine::SceneObject& destruction = runtime.CreateObject("CastleDestroy");
  destruction.set_position(layout::kCastle);
  // ShowCollapse looks up "Rubble" and "Dust" by these exact names, as direct children.
  engine::SceneObject& rubble = runtime.CreateObject("Rubble", &destruction);
  auto& rubble_sprite = rubble.AddComponent<engine::Sprite>("effects/castle_rubble.svg", 5.6f);
  rubble_sprite.pivot = {0.5f, 0.0f};
  rubble_sprite.sorting_layer = kCastleLayer;
  rubble_sprite.visible = false;
  engine::SceneObject& dust = runtime.CreateObject("Dust", &destruction);
  auto& dust_sprite = dust.AddComponent<engine::Sprite>("effects/dust_cloud.svg", 3.0f);
  dust_sprite.sorting_layer = kEffectLayer;
  dust_sprite.color.a = 0.0f;
  destruction.AddComponent<engine::Animator>(CollapseController());
  auto& destroyer = destruction.AddComponent<CastleDestroyer>();
  destroyer.castle = engine::HandleOf(*castle.root);
  destruction.SetActive(false);
  castle.destruction = &destruction;
  return castle;
}

}  // namespace gatehold::content
