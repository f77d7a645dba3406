#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "content/battle/EnemyLook.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Sprite.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

// The parts every enemy and boss template is made of, so each template only adds its own.
namespace gatehold::content::enemy_body {

inline constexpr int kEnemyLayer = 10;  // over the castle, under the effects
inline constexpr float kNumberAboveHead = 0.25f;

// A clip of the AudioSystem by name; none without audio.
inline std::shared_ptr<const engine::AudioClip> Clip(engine::Runtime& runtime,
                                                     std::string_view name) {
  if (name.empty()) return nullptr;
  auto* audio = runtime.FindSystem<engine::AudioSystem>();
  return audio ? audio->FindClip(name) : nullptr;
}

inline engine::SceneObject& Child(engine::SceneObject& root, const char* name, engine::Vec2 at) {
  engine::SceneObject& child = root.runtime().CreateObject(name, &root);
  child.set_local_position(at);
  return child;
}

inline engine::Sprite& Picture(engine::SceneObject& object, std::string_view path,
                               engine::Vec2 size, bool centred) {
  auto& sprite = object.AddComponent<engine::Sprite>(std::string(path), size.x);
  sprite.height = size.y;
  sprite.pivot = centred ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{0.5f, 0.0f};
  sprite.sorting_layer = kEnemyLayer;
  return sprite;
}

// Names and tags the root after the look's kind and gives it a kinematic body with its box, an
// audio player, the child "Visual" with the picture, the child "dmg_text_position" above the
// head, an animator with `controller` and the component `Kind`, made with `args`, wired to all of
// them. Enemies and bosses alike: their components share these field names.
template <typename Kind, typename... Args>
Kind& Dress(engine::SceneObject& root, const EnemyLook& look,
            const std::shared_ptr<const engine::AnimatorController>& controller,
            const Args&... args) {
  engine::Runtime& runtime = root.runtime();
  root.set_name(std::string(look.kind));
  root.set_tag("Enemy");

  // Walks and flies by tweens; the body only carries the colliders the projectiles hit.
  root.AddComponent<engine::RigidBody>(engine::RigidBodySettings{
      .type = engine::BodyType::kKinematic, .gravity_scale = 0.0f, .fixed_rotation = true});
  auto& body = root.AddComponent<engine::BoxCollider>(look.body_size);
  body.set_offset({0.0f, look.flies ? 0.0f : 0.5f * look.body_size.y});
  auto& music = root.AddComponent<engine::AudioPlayer>();

  engine::SceneObject& visual = Child(root, "Visual", {});
  engine::Sprite& figure = Picture(visual, look.picture, look.picture_size, look.flies);
  // Room for either picture, so that the swap at the first blow does not reach the heap.
  figure.picture.reserve(std::max(look.picture.size(), look.attack_picture.size()));
  float head = look.flies ? 0.5f * look.figure_height : look.figure_height;
  engine::SceneObject& number_point =
      Child(root, "dmg_text_position", {0.0f, head + kNumberAboveHead});

  auto& animator = root.AddComponent<engine::Animator>(controller);
  auto& enemy = root.AddComponent<Kind>(args...);
  enemy.myAnim = engine::HandleOf(animator);
  enemy.me = engine::HandleOf(body);
  enemy.me_music = engine::HandleOf(music);
  enemy.dmg_text_position = engine::HandleOf(number_point);
  enemy.Attack_Sound = Clip(runtime, look.attack_clip);
  enemy.Death_Sound = Clip(runtime, look.death_clip);
  return enemy;
}

}  // namespace gatehold::content::enemy_body
