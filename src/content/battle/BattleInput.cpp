/*
 * Gives the scene an object with EventManager, the class AimGuide asks about aiming area, swipe
 * and throw.
 */
#include "content/battle/BattleInput.h"

#include "game/combat/EventManager.h"
#include "platform/Runtime.h"

namespace gatehold::content {

engine::SceneObject& BuildBattleInput(engine::Runtime& runtime) {
  engine::SceneObject& object = runtime.CreateObject("EventManager");
  object.AddComponent<EventManager>();
  return object;
}

}  // namespace gatehold::content
