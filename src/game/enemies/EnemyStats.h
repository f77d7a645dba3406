#pragma once

namespace gatehold {

// The values that set one kind of ordinary enemy apart from the others.
struct EnemyStats {
  int points = 0;  // score paid at death
  int price = 0;   // diamonds paid at death
  int max_health = 0;
  float speed = 0.0f;                 // world units per second
  float target = 0.0f;                // world x where the walk ends and the attacks begin
  int dmg = 0;                        // one blow on the castle
  float delay_between_attack = 0.0f;  // seconds between attack triggers; 0 sets one every frame
};

}  // namespace gatehold
