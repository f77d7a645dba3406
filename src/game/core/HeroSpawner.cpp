#include "game/core/HeroSpawner.h"

#include "game/core/PlayerRecord.h"
#include "platform/Runtime.h"

namespace gatehold {

std::string HeroSpawner::TemplatePath(int hero, int level) {
  std::string name = kHeroNames[hero];
  return "Prefabs/Heroe's/" + name + "/" + name + "_" + std::to_string(level);
}

void HeroSpawner::OnCreated() {
  engine::PreferenceStore& record = runtime().preferences();
  weapon = CurrentLevel(record, keys::kCurWeapon);
  // Data, made first, has already said so when the record's choice is out of range.
  curr_hero = ChosenHero(record, /*quiet=*/true);
  engine::SceneObject* made = runtime().MakeFromTemplate(TemplatePath(curr_hero, weapon));
  if (!made) return;
  hero = engine::HandleOf(*made);
  if (positions[curr_hero]) made->set_position(positions[curr_hero]->position());
}

}  // namespace gatehold
