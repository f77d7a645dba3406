/*
 * Adds a fallen beast's diamonds and points to Data, refreshing the diamond text once the sum has
 * changed.
 */
#include "game/enemies/Beast.h"

#include "game/core/Data.h"

namespace gatehold {

void Beast::PayReward() {
  Data* data = Data::Of(runtime()).instance.get();
  if (!data) return;
  data->diamonds_collected += price;
  data->ChangeDiaText();
  data->points_collected += points;
}

}  // namespace gatehold
