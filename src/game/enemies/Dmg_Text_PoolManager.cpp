/*
 * Fills a pool with number objects at creation and, for each hit, takes one, places it on the
 * caller and starts its script. TurnOn has to run before Crit, because it puts the number back to
 * its plain look.
 */
#include "game/enemies/Dmg_Text_PoolManager.h"

#include <algorithm>

#include "game/enemies/Dmg_Text_Script.h"

namespace gatehold {

void Dmg_Text_PoolManager::OnCreated() {
  if (!text) return;
  text_list.Setup(runtime(), {.member = text,
                              .name = "DamageNumber",
                              .numbered = false,
                              .parent = engine::HandleOf(object()),
                              .made_at = {},
                              .growth = 0,  // an eleventh number at once is not shown
                              .prepare = [](engine::SceneObject& number) {
                                // The template's scale is divided by 40 on both axes: one drawn at
                                // 40 stands at 1 in the pool.
                                engine::Vec2 scale = number.local_scale();
                                number.set_local_scale({scale.x / 40.0f, scale.y / 40.0f});
                              }});
  text_list.Make(text_count);
}

void Dmg_Text_PoolManager::LaunchText(const engine::SceneObject& Caller, int dmg, bool crit) {
  if (!shown) return;
  // A negative text_count cast to size_t would become a huge number, so -1 is passed as 0.
  engine::SceneObject* number = text_list.Take(static_cast<size_t>(std::max(text_count, 0)));
  if (!number) return;
  number->set_position(Caller.position());
  if (auto* script = number->GetComponent<Dmg_Text_Script>()) {
    script->TurnOn(dmg);
    if (crit) script->Crit();
  }
}

}  // namespace gatehold
