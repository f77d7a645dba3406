#pragma once

#include "platform/Component.h"
#include "platform/LaunchReset.h"

namespace gatehold {

// The main menu's screen. Its class-wide `after_death` says that a lost battle was left for the
// menu, which then opens on the upgrade menu of the same hero.
class FirstMenuCanvas : public engine::Component {
 public:
  static inline bool after_death = false;

 private:
  static inline engine::LaunchReset reset_{[] { after_death = false; }};
};

}  // namespace gatehold
