#pragma once

#include <functional>

namespace gatehold::app {

// Drives the frames of a run: calls `step` once per frame until it returns false, then `finish`.
// On the desktop this is a plain loop and returns when the run is over. In the browser a page
// must not block, so each frame is one call from the browser's animation timer; the call does
// not return, and the caller's stack (the program and everything it owns) stays alive for as
// long as the page runs.
void RunFrameLoop(std::function<bool()> step, std::function<void()> finish);

}  // namespace gatehold::app
