#include "game/enemies/Werevolf.h"

namespace gatehold {

Werevolf::Werevolf() : Enemy(enemy_kinds::kWerevolf) {}

void Werevolf::CheckCurrHealth() {
  if (current_healt == 0) current_healt = max_health;
  if (!regenerating && max_health * kRegenerationStart >= current_healt) BeginHealthRegen();
}

void Werevolf::BeginHealthRegen() {
  ShowRegeneration(true);
  // Set before the task's first step runs, so that a step that ends it at once is not undone.
  regenerating = true;
  StartTask("RegenerateHealth", RegenerateHealth());
}

engine::Task Werevolf::RegenerateHealth() {
  while (max_health * kRegenerationEnd >= current_healt) {
    current_healt += kHealPerSecond;
    co_await engine::WaitSeconds{1.0f};
  }
  regenerating = false;
  ShowRegeneration(false);
}

void Werevolf::TakeDmg(int dm) {
  Enemy::TakeDmg(dm);
  CheckCurrHealth();
}

void Werevolf::Inactive() {
  StopTask("RegenerateHealth");
  regenerating = false;
  ShowRegeneration(false);
  Enemy::Inactive();
}

void Werevolf::ShowRegeneration(bool shown) {
  if (health_regen) health_regen->SetActive(shown);
}

}  // namespace gatehold
