/*
 * Turns the command line into one of three outcomes: an early exit code from the parser, the
 * gallery drawn in place of the game, or the program itself.
 */
#include <memory>

#include "app/FrameLoop.h"
#include "app/Gallery.h"
#include "app/Program.h"
#include "app/ProgramOptions.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
  gatehold::app::ProgramOptions options;
  if (auto exit_code = gatehold::app::ParseCommandLine(argc, argv, options)) return *exit_code;
  engine::log::SetVerbose(options.verbose);
  if (!options.gallery.empty()) return gatehold::app::DrawGallery(options.gallery);
  return gatehold::app::RunProgramAsProcess(std::make_unique<gatehold::app::Program>(options));
}
