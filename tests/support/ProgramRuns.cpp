/*
 * Plays one whole run from the given options and returns what RunProgram returns.
 */
#include "support/ProgramRuns.h"

#include <utility>

#include "app/FrameLoop.h"
#include "app/Program.h"

namespace gatehold::testing {

int Play(app::ProgramOptions options) {
  return app::RunProgram(std::make_unique<app::Program>(std::move(options)));
}

}  // namespace gatehold::testing
