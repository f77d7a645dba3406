#include "app/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace gatehold::app {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
  std::function<bool()> step;
  std::function<void()> finish;
};

void BrowserFrame(void* argument) {
  auto* loop = static_cast<BrowserLoop*>(argument);
  if (loop->step()) return;
  emscripten_cancel_main_loop();
  loop->finish();
}

}  // namespace

void RunFrameLoop(std::function<bool()> step, std::function<void()> finish) {
  BrowserLoop loop{std::move(step), std::move(finish)};
  // Frame rate 0: the browser's display refresh. Simulating the infinite loop leaves this
  // frame, and the callers' above it, on the stack while the page runs.
  emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
}

#else

void RunFrameLoop(std::function<bool()> step, std::function<void()> finish) {
  while (step()) {
  }
  finish();
}

#endif

}  // namespace gatehold::app
