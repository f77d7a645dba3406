#include "content/Game.h"

#include "platform/Runtime.h"

namespace gatehold::content {

void InstallGame(engine::Runtime& runtime, const GameSettings& settings) {
  runtime.RegisterScene(0, [](engine::Runtime& scene) { scene.CreateObject("Menu"); });
  runtime.RegisterScene(1, [](engine::Runtime& scene) { scene.CreateObject("Battle"); });
  runtime.LoadScene(0);
  (void)settings;
}

}  // namespace gatehold::content
