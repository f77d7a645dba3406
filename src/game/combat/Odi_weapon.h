#pragma once

#include "game/combat/Weapon.h"

namespace gatehold {

// Odi's sling stone: pushed and left alone; it looks the same at any angle.
class Odi_weapon : public Weapon {};

}  // namespace gatehold
