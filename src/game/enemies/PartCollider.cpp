#include "game/enemies/PartCollider.h"

#include "game/enemies/Ratbarb.h"
#include "platform/Contact.h"
#include "platform/SceneObject.h"

namespace gatehold {

void PartCollider::OnContact(const engine::Contact& contact) {
  if (contact.other_tag != "Weapon" || !ratbi) return;
  if (contact.other && !contact.other->active()) return;  // spent on the armour in this step
  ratbi->TakeDmg(ratbi->dmg_taken);
  if (contact.other) contact.other->SetActive(false);
}

}  // namespace gatehold
