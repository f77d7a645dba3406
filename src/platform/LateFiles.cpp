#include "platform/LateFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool LateFilesArrived() {
#ifdef __EMSCRIPTEN__
  // The page (index.html) provides this; a program run without one has all its files.
  return EM_ASM_INT(
             { return Module.lateFilesArrived ? (Module.lateFilesArrived() ? 1 : 0) : 1; }) != 0;
#else
  return true;
#endif
}

}  // namespace engine
