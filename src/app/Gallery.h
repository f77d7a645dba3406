#pragma once

#include <string>

namespace gatehold::app {

// Draws every picture under the assets folder on one labelled sheet and saves it as PNG, so the
// art can be reviewed at a glance. Returns the program's exit code.
int DrawGallery(const std::string& path);

}  // namespace gatehold::app
