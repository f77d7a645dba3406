#include "app/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>

#include "platform/Log.h"
#endif

namespace gatehold::app {

#ifdef __EMSCRIPTEN__

namespace {

void BrowserFrame(void* argument) {
  auto* program = static_cast<Program*>(argument);
  try {
    if (program->Step()) return;
  } catch (const std::exception& error) {
    // On the desktop this would end the program with the message; say it before the page stops.
    engine::log::Error("The game stopped: {}", error.what());
  }
  emscripten_cancel_main_loop();
  // The loop held the program since RunProgram let go of it.
  std::unique_ptr<Program> owned(program);
  owned->Finish();
}

}  // namespace

int RunProgram(std::unique_ptr<Program> program) {
  program->Start();
  // Frame rate 0: the display's refresh. No simulated infinite loop: that unwinds this stack,
  // so the program cannot live on it; the loop owns it instead, until its last frame.
  emscripten_set_main_loop_arg(BrowserFrame, program.release(), 0, 0);
  return 0;
}

#else

int RunProgram(std::unique_ptr<Program> program) {
  program->Start();
  while (program->Step()) {
  }
  program->Finish();
  return 0;
}

#endif

}  // namespace gatehold::app
