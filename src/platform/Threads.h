#pragma once

// Whether this build may start threads of its own: a browser build without them may not, and
// there the work a thread would do is done on the main thread instead.
#if defined(GATEHOLD_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define GATEHOLD_THREADS 0
#else
#define GATEHOLD_THREADS 1
#endif
