#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UnlockHero;

// Asks before a hero is unlocked: "Unlock Odi for 20000?" with Yes and No. It sits on the
// question's own object, which is shown while the question is open; Yes pays through the
// hero's unlock control, No (and a back key) leaves everything as it was.
class UnlockQuestion : public engine::Component {
 public:
  engine::Handle<engine::Text> question;  // setting

  void Ask(UnlockHero& unlock, const std::string& hero_name);
  void Yes();
  void No();

  bool asking() const;

 private:
  engine::Handle<UnlockHero> pending_;
};

}  // namespace gatehold
