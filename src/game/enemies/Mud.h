#pragma once

#include <memory>
#include <string_view>

#include "game/enemies/EnemyKinds.h"
#include "game/enemies/RangeEnemy.h"

namespace gatehold {

// The weakest ranged enemy, a lump of mud that throws mud. One hit in ten it dodges: a blorp,
// its dodge effect, and nothing else (no roll, no number, no harm).
class Mud : public RangeEnemy {
 public:
  Mud();

  static constexpr int kDodgeOneIn = 10;
  static constexpr float kDodgeShownSeconds = 0.5f;

  std::shared_ptr<const engine::AudioClip> blorp;
  engine::Handle<engine::SceneObject> dodge_effect;  // shown briefly at a dodge; from the template

  void TakeDmg(int dm) override;
  void PlayBlorpMusic();

 private:
  engine::Task HideDodge();
};

}  // namespace gatehold
