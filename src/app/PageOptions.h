#pragma once

#include <optional>

#include "app/ProgramOptions.h"

namespace gatehold::app {

// The options a web page passes from its address (?scene=1&seed=7&autoplay&seconds=60&log-events
// &services=https://host), as "--scene 1 --seed 7 ...": the few a page may set, checked as the
// command line checks them, without the whole command-line parser in the page's program. Returns an
// exit code when the program should not start, with the reason printed.
std::optional<int> ParsePageOptions(int argc, char** argv, ProgramOptions& options);

}  // namespace gatehold::app
