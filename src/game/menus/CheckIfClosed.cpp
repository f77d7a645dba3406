/*
 * Reads the key afresh at each call, so UnlockHero can call CheckClosed after a purchase to swap
 * the two objects.
 */
#include "game/menus/CheckIfClosed.h"

#include "game/menus/MenuSound.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"

namespace gatehold {

void CheckIfClosed::CheckClosed() {
  if (runtime().preferences().GetString(name) == "Open") {
    Show(open, true);
    Show(closed, false);
  } else {
    Show(closed, true);
    Show(open, false);
  }
}

}  // namespace gatehold
