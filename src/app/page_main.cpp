#include <memory>

#include "app/FrameLoop.h"
#include "app/PageOptions.h"
#include "app/Program.h"

// The web page's program: its few options come from the page's address, so the command line's
// parser (and the gallery it can ask for) stays out of the download.
int main(int argc, char** argv) {
  gatehold::app::ProgramOptions options;
  if (auto exit_code = gatehold::app::ParsePageOptions(argc, argv, options)) return *exit_code;
  return gatehold::app::RunProgram(std::make_unique<gatehold::app::Program>(options));
}
