/*
 * Picks one of three background templates with a single random draw and builds it: 0 and 1 give
 * autumn, 2 and 3 summer, anything higher winter.
 */
#include "game/core/GameScene_background.h"

#include "platform/Random.h"
#include "platform/Runtime.h"

namespace gatehold {

void GameScene_background::Choose_Background() {
  int r = runtime().random().Range(0, 5);
  const char* path = r <= 1   ? "Prefabs/Backgrounds/Autumn"
                     : r <= 3 ? "Prefabs/Backgrounds/Summer"
                              : "Prefabs/Backgrounds/Winter";
  background = engine::HandleOf(runtime().MakeFromTemplate(path));
}

}  // namespace gatehold
