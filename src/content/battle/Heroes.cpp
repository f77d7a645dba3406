/*
 * Registers a builder for every pair of hero and weapon level under its path, so that making a
 * hero later needs only that path. A builder creates the children first and then points the Shoot
 * component at them by handle: the pool, the launch point and the animator. The level changes only
 * the picture and the path; launch point, projectile and sounds depend on the hero alone.
 */
#include "content/battle/Heroes.h"

#include <memory>

#include "content/battle/HeroAnimation.h"
#include "content/battle/HeroKinds.h"
#include "content/battle/HeroProjectiles.h"
#include "content/sounds/SoundBank.h"
#include "game/combat/Shoot.h"
#include "game/combat/WeaponPoolManager.h"
#include "game/core/PlayerRecord.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Sprite.h"

namespace gatehold::content {

namespace {

// Everything is captured by value, since the builder runs long after the registering loop has
// ended; the shared pointer keeps the controller alive for as long as the template exists.
engine::ObjectTemplate HeroTemplate(int hero, int level,
                                    std::shared_ptr<const engine::AnimatorController> controller) {
  return [hero, level, controller](engine::SceneObject& root) {
    engine::Runtime& runtime = root.runtime();
    const HeroKind& kind = HeroKindOf(hero);
    root.set_tag("Player");

    engine::SceneObject& visual = runtime.CreateObject("Visual", &root);
    visual.set_local_position({});
    auto& sprite = visual.AddComponent<engine::Sprite>(
        "heroes/" + std::string(kind.file) + "_" + std::to_string(level) + ".svg",
        kHeroPictureSize);
    // Bottom centre: the picture stands on the root's position, which is where the hero's feet are
    // placed.
    sprite.pivot = {0.5f, 0.0f};
    sprite.sorting_layer = kHeroSortingLayer;

    engine::SceneObject& launch = runtime.CreateObject("WeaponPosition", &root);
    // The same offset that LaunchPoint adds to the feet, so a throw set up by ThrowOf starts where
    // this child stands.
    launch.set_local_position(kind.launch_point);

    engine::SceneObject& pool_object = runtime.CreateObject("WeaponPool", &root);
    pool_object.set_local_position({});
    auto& pool = pool_object.AddComponent<WeaponPoolManager>();
    // The pool is given the recipe for this hero's projectile, not a finished object.
    pool.weapon = ProjectileTemplate(hero);

    auto& animator = root.AddComponent<engine::Animator>(controller);
    auto& shooter = root.AddComponent<Shoot>();
    shooter.weapon_system = engine::HandleOf(pool);
    shooter.weaponPosition = engine::HandleOf(launch);
    shooter.myAnim = engine::HandleOf(animator);
    if (auto* audio = runtime.FindSystem<engine::AudioSystem>()) {
      shooter.shoot_sound = audio->FindClip(kind.throw_clip);
      shooter.exhaust_sound = audio->FindClip(clip::kHeroExhausted);
    }
  };
}

}  // namespace

std::string HeroTemplatePath(int hero, int weapon_level) {
  std::string name(HeroKindOf(hero).name);
  return "Prefabs/Heroe's/" + name + "/" + name + "_" + std::to_string(weapon_level);
}

void RegisterHeroTemplates(engine::Runtime& runtime) {
  // One controller serves all the heroes; it is const, and each hero has an Animator of its own.
  std::shared_ptr<const engine::AnimatorController> controller = HeroController();
  for (int hero = 0; hero < kHeroCount; ++hero)
    for (int level = 0; level < kLevelCount; ++level)
      runtime.RegisterTemplate(HeroTemplatePath(hero, level),
                               HeroTemplate(hero, level, controller));
}

}  // namespace gatehold::content
