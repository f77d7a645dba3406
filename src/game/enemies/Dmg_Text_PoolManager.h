#pragma once

#include "platform/Component.h"
#include "platform/ObjectPool.h"
#include "platform/Runtime.h"

namespace gatehold {

class Dmg_Text_Script;

// The pool of ten damage numbers on the object "Dmg_Text_Generator". It never grows: with ten
// numbers showing, an eleventh hit shows none.
class Dmg_Text_PoolManager : public engine::Component {
 public:
  engine::ObjectPool text_list;
  engine::ObjectTemplate text;  // setting: one number with a Text and a Dmg_Text_Script
  int text_count = 10;
  bool shown = true;  // the player's option: with it off, hits show no number

  void OnCreated() override;

  void LaunchText(const engine::SceneObject& Caller, int dmg, bool crit);
};

}  // namespace gatehold
