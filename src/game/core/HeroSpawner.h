#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace gatehold {

// Makes the chosen hero at its weapon level from its template, at its spot on the wall. It does
// so when created, so that the hero exists for everyone who looks for "Player" on a first frame.
class HeroSpawner : public engine::Component {
 public:
  std::array<engine::Handle<engine::SceneObject>, 6> positions;  // setting: one spot per hero
  engine::Handle<engine::SceneObject> hero;
  int weapon = 0;
  int curr_hero = 0;

  static constexpr std::array<const char*, 6> kHeroNames = {"Olaf",    "Odi",     "Fiona",
                                                            "Morgana", "Maximus", "BOOM-BOOM"};
  // "Prefabs/Heroe's/<name>/<name>_<level>".
  static std::string TemplatePath(int hero, int level);

  void OnCreated() override;
};

}  // namespace gatehold
