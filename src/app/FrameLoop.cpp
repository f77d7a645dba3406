#include "app/FrameLoop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/FrameLoopPacer.h"
#include "app/FrameTimes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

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

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frames one after another on this stack until the run ends; its exit status.
int RunToEnd(Program& program) {
  FrameTimes times;
  FrameLoopPacer pacer;
  do {
    pacer.set_frames_per_second(program.frame_rate_limit());
    if (pacer.limited()) {
      if (double wait = pacer.Wait(SecondsNow()); wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
      pacer.Due(SecondsNow());
    }
  } while (TimedStep(program, times));
  times.Log();
  return program.Finish();
}

}  // namespace

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserRun {
  std::unique_ptr<Program> program;
  FrameTimes times;
  FrameLoopPacer pacer;
  bool first_frame_marked = false;
};

// A hidden page draws nothing: the loop stops until the page shows again.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (event->hidden)
    emscripten_pause_main_loop();
  else
    emscripten_resume_main_loop();
  return EM_FALSE;
}

void BrowserFrame(void* argument) {
  auto* run = static_cast<BrowserRun*>(argument);
  run->pacer.set_frames_per_second(run->program->frame_rate_limit());
  if (!run->pacer.Due(SecondsNow())) return;
  try {
    bool more = TimedStep(*run->program, run->times);
    // For the page: frames run so far, and when the first was shown (a frame that loads the
    // next scene at once draws nothing).
    if (!run->first_frame_marked && run->program->first_frame_shown()) {
      run->first_frame_marked = true;
      EM_ASM({
        performance.mark('gatehold-first-frame');
        if (Module.onFirstFrame) Module.onFirstFrame();
      });
    }
    EM_ASM({ Module.framesRun = $0; }, static_cast<double>(run->times.count()));
    if (more) return;
  } catch (const std::exception& error) {
    // On the desktop this would end the program with the message; say it before the page stops.
    engine::log::Error("The game stopped: {}", error.what());
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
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
  // Without a page (the build for Node.js) nothing is drawn and no event waits for a frame: run
  // as the desktop does, so that the exit status (a replay's verdict) reaches the caller.
  if (EM_ASM_INT({ return typeof window == 'undefined' ? 1 : 0; }) != 0) return RunToEnd(*program);
  auto run = std::make_unique<BrowserRun>();
  run->program = std::move(program);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
  // Frame rate 0: the display's refresh, which the pacer thins to the player's frame rate. No
  // simulated infinite loop: that unwinds this stack, so nothing the frames need may live on
  // it; the loop owns the run instead, until its end.
  emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, 0);
  return 0;
}

int RunProgramAsProcess(std::unique_ptr<Program> program) {
  return RunProgram(std::move(program));
}

#else

int RunProgram(std::unique_ptr<Program> program) {
  if (!program->Start()) return program->exit_status();
  return RunToEnd(*program);
}

namespace {

// gcc says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

int RunProgramAsProcess(std::unique_ptr<Program> program) {
  if (!program->Start()) return program->exit_status();
  const int status = RunToEnd(*program);
  if (!kSanitized && program->PrepareToLeaveWithoutTeardown()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

#endif

}  // namespace gatehold::app
