#pragma once

#include <memory>

#include "app/Program.h"

namespace gatehold::app {

// Runs a program from start to end and returns its exit status. On the desktop this is a plain
// loop over its frames. A browser page must not block, so there each frame is one call from the
// browser's animation timer: this returns at once, the program lives on in the loop until its
// run is over, and the status says only whether the run has begun.
int RunProgram(std::unique_ptr<Program> program);

// RunProgram for the process's own main(): a headless run's process then ends at once, without
// the program's teardown (its thousands of objects freed one by one only for the memory to go
// back to the system whole). Builds under a sanitizer tear down, so that its leak check sees
// everything.
int RunProgramAsProcess(std::unique_ptr<Program> program);

}  // namespace gatehold::app
