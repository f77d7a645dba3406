#include "content/Game.h"

#include "content/GameServicesLook.h"
#include "content/Sounds.h"
#include "content/battle/AimGuide.h"
#include "content/battle/BattleScene.h"
#include "content/menu/MenuScene.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

namespace gatehold::content {

void InstallGame(engine::Runtime& runtime, const GameSettings& settings) {
  RegisterSounds(runtime, settings.render_sounds);
  RegisterBattleTemplates(runtime);
  StyleGameServices(runtime);
  // A system, not a scene object: what it draws is no part of a battle's state.
  runtime.AddSystem<AimGuide>(runtime);
  runtime.RegisterScene(0, [settings, first = true](engine::Runtime& scene) mutable {
    BuildMenuScene(scene, settings, first);
    first = false;
  });
  runtime.RegisterScene(1,
                        [settings](engine::Runtime& scene) { BuildBattleScene(scene, settings); });
  runtime.LoadScene(0);
}

}  // namespace gatehold::content
