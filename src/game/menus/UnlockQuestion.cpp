/*
 * Holds the unlock control between Ask and the answer. Yes takes the handle out and closes the
 * question before paying, so the purchase runs with nothing pending; if the control is gone by
 * then, nothing is bought.
 */
#include "game/menus/UnlockQuestion.h"

#include "game/menus/UnlockHero.h"
#include "platform/SceneObject.h"

namespace gatehold {

void UnlockQuestion::Ask(UnlockHero& unlock, const std::string& hero_name) {
  pending_ = engine::HandleOf(unlock);
  if (question)
    question->text = "Unlock " + hero_name + " for " + std::to_string(UnlockHero::kPrice) + "?";
  object().SetActive(true);
}

void UnlockQuestion::Yes() {
  engine::Handle<UnlockHero> unlock = pending_;
  pending_ = {};
  object().SetActive(false);
  if (unlock) unlock->UnlockYourHero();
}

bool UnlockQuestion::asking() const {
  return object().active();
}

void UnlockQuestion::No() {
  pending_ = {};
  object().SetActive(false);
}

}  // namespace gatehold
