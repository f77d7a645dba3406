#include "game/enemies/Dmg_Text_PoolManager.h"

#include "game/enemies/Dmg_Text_Script.h"
#include "platform/ObjectTemplate.h"
#include "platform/Runtime.h"

namespace gatehold {

void Dmg_Text_PoolManager::OnCreated() {
  if (!text) return;
  for (int i = 0; i < text_count; ++i) {
    engine::SceneObject& number = runtime().Instantiate(text, "DamageNumber", &object());
    engine::Vec2 scale = number.local_scale();
    number.set_local_scale({scale.x / 40.0f, scale.y / 40.0f});
    number.SetActive(false);
    text_list.push_back(engine::HandleOf(number));
  }
}

void Dmg_Text_PoolManager::LaunchText(const engine::SceneObject& Caller, int dmg, bool crit) {
  if (!shown) return;
  size_t searched = std::min(text_list.size(), static_cast<size_t>(std::max(text_count, 0)));
  for (size_t i = 0; i < searched; ++i) {
    engine::SceneObject* number = text_list[i].get();
    if (!number || number->active()) continue;
    number->SetActive(true);
    number->set_position(Caller.position());
    if (auto* script = number->GetComponent<Dmg_Text_Script>()) {
      script->TurnOn(dmg);
      if (crit) script->Crit();
    }
    return;
  }
}

}  // namespace gatehold
