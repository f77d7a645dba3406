#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

class Data;

// Handlers of the castle-destruction animation's events: hide the castle, then the hero and the
// wave spawner, and at the end hand over to the run state.
class CastleDestroyer : public engine::Component {
 public:
  engine::Handle<Data> dat;
  engine::Handle<engine::SceneObject> castle;
  engine::Handle<engine::SceneObject> EnemySpawner;
  engine::Handle<engine::SceneObject> green_stripe;
  engine::Handle<engine::SceneObject> hero;

  CastleDestroyer();
  void OnFirstFrame() override;

  void HideCastle();
  void HideHeroEnemy();
  void Destroy();
};

}  // namespace gatehold
