/*
 * Keeps the registered reset functions in one list and runs them in registration order.
 */
#include "platform/LaunchReset.h"

#include <vector>

namespace engine {

namespace {
// Built on first use, so registrations made by static initialisers in other source files find it
// ready.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

LaunchReset::LaunchReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void LaunchReset::RunAll() {
  for (const auto& reset : Resets()) reset();
}

}  // namespace engine
