#include "app/FrameLoop.h"

#include <chrono>

#include "app/FrameTimes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>

#include "platform/Log.h"
#endif

namespace gatehold::app {

namespace {

// One frame of the program, timed; false once the run is over.
bool TimedStep(Program& program, FrameTimes& times) {
  auto start = std::chrono::steady_clock::now();
  bool more = program.Step();
  if (more)
    times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return more;
}

}  // namespace

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserRun {
  std::unique_ptr<Program> program;
  FrameTimes times;
};

void BrowserFrame(void* argument) {
  auto* run = static_cast<BrowserRun*>(argument);
  bool first = run->times.count() == 0;
  try {
    bool more = TimedStep(*run->program, run->times);
    // For the page's own timing: when the first frame has been drawn.
    if (first) EM_ASM({ performance.mark('gatehold-first-frame'); });
    if (more) return;
  } catch (const std::exception& error) {
    // On the desktop this would end the program with the message; say it before the page stops.
    engine::log::Error("The game stopped: {}", error.what());
  }
  emscripten_cancel_main_loop();
  // The loop has held the run since RunProgram let go of it.
  std::unique_ptr<BrowserRun> owned(run);
  owned->times.Log();
  if (int status = owned->program->Finish(); status != 0)
    engine::log::Error("The game ended with exit status {}", status);
}

}  // namespace

int RunProgram(std::unique_ptr<Program> program) {
  if (!program->Start()) return program->exit_status();
  auto run = std::make_unique<BrowserRun>();
  run->program = std::move(program);
  // Frame rate 0: the display's refresh. No simulated infinite loop: that unwinds this stack,
  // so nothing the frames need may live on it; the loop owns the run instead, until its end.
  emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, 0);
  return 0;
}

#else

int RunProgram(std::unique_ptr<Program> program) {
  if (!program->Start()) return program->exit_status();
  FrameTimes times;
  while (TimedStep(*program, times)) {
  }
  times.Log();
  return program->Finish();
}

#endif

}  // namespace gatehold::app
