#include "game/core/CastleDestroyer.h"

#include "game/core/Data.h"
#include "platform/Runtime.h"

namespace gatehold {

// Registered as it is made, with the scene: the object waits inactive until the castle falls,
// and its creation then does not reach the heap.
CastleDestroyer::CastleDestroyer() {
  RegisterOperation("HideCastle", [this] { HideCastle(); });
  RegisterOperation("HideHeroEnemy", [this] { HideHeroEnemy(); });
  RegisterOperation("Destroy", [this] { Destroy(); });
}

void CastleDestroyer::OnFirstFrame() {
  hero = engine::HandleOf(runtime().FindWithTag("Player"));
}

void CastleDestroyer::HideCastle() {
  if (castle) castle->SetActive(false);
}

void CastleDestroyer::HideHeroEnemy() {
  if (hero) hero->SetActive(false);
  if (EnemySpawner) EnemySpawner->SetActive(false);
  if (green_stripe) green_stripe->SetActive(false);
}

void CastleDestroyer::Destroy() {
  if (dat) dat->CastleDestroyed();
}

}  // namespace gatehold
